/*
 * Declares an empty dialog and the global Form5 pointing at its newest instance.
 */
#pragma once

#include <QDialog>

class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;
};

extern TForm5* Form5;
