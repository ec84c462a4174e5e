/*
 * Declares a bare dialog and the global pointer that its constructor sets.
 */
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;
};

extern TForm3* Form3;
