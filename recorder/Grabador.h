/*
 * Declares the Recorder dialog TForm2 and its global pointer Form2.
 */
#pragma once

#include <QDialog>

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;
};

extern TForm2* Form2;
