#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

// Chooses the key that keys the transmitter in "Teclado" mode.
class TFormTecla : public QDialog {
    Q_OBJECT
public:
    TFormTecla();
    ~TFormTecla() override;

    QLabel* Label1;
    QComboBox* ComboBox1;
};

extern TFormTecla* FormTecla;
