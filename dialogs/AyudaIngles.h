/*
 * Declares a bare help dialog and the global pointer to its newest instance.
 */
#pragma once

#include <QDialog>

class TFormAyudaIngles : public QDialog {
    Q_OBJECT
public:
    TFormAyudaIngles();
    ~TFormAyudaIngles() override;
};

extern TFormAyudaIngles* FormAyudaIngles;
