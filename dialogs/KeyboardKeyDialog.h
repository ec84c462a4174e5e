#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

// Chooses the key that keys the transmitter in "Teclado" mode.
class KeyboardKeyDialog : public QDialog {
    Q_OBJECT
public:
    KeyboardKeyDialog();
    ~KeyboardKeyDialog() override;

    QLabel* promptLabel;
    QComboBox* keyCombo;
};

extern KeyboardKeyDialog* keyboardKeyDialog;
