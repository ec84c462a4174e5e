#pragma once

#include <QDialog>

class CwKeyer;
class QComboBox;

// Chooses the CW tone, 500 to 1000 Hz; the choice lives in memory only.
class CwToneDialog : public QDialog {
    Q_OBJECT
public:
    explicit CwToneDialog(CwKeyer& keyer);
    ~CwToneDialog() override;

private:
    // Sets the tone from the list, 800 Hz for a text the list does not hold; then closes.
    void onOkButtonClicked();

    CwKeyer& keyer_;
    QComboBox* toneCombo_;
};
