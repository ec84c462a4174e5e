/*
 * Declares an empty dialog and the global Form1 pointing at its newest instance.
 */
#pragma once

#include <QDialog>

class TForm1 : public QDialog {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;
};

extern TForm1* Form1;
