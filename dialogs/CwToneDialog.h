#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Chooses the CW tone, 500 to 1000 Hz; the choice lives in memory only.
class CwToneDialog : public QDialog {
    Q_OBJECT
public:
    CwToneDialog();
    ~CwToneDialog() override;

    QComboBox* toneCombo;
    QLabel* unitLabel;
    QPushButton* okButton;

    // Sets the tone from the list, 800 Hz for a text the list does not hold; then closes.
    void onOkButtonClicked();
};

extern CwToneDialog* cwToneDialog;
