/*
 * Declares a bare dialog and the global pointer to its newest instance.
 */
#pragma once

#include <QDialog>

class TFormAyudaCastellano : public QDialog {
    Q_OBJECT
public:
    TFormAyudaCastellano();
    ~TFormAyudaCastellano() override;
};

extern TFormAyudaCastellano* FormAyudaCastellano;
