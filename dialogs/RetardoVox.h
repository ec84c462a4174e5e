/*
 * Declares an empty dialog and the global Form4 pointing at its newest instance.
 */
#pragma once

#include <QDialog>

class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4();
    ~TForm4() override;
};

extern TForm4* Form4;
