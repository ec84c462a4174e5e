#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Edits the VOX release delay.
class VoxDelayDialog : public QDialog {
    Q_OBJECT
public:
    VoxDelayDialog();
    ~VoxDelayDialog() override;

    QLabel* delayLabel;
    QLabel* unitLabel;
    QLineEdit* delayEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

    // Fills the field with the delay in use and the captions in the current language.
    void onShown();
    // Applies the delay and closes; a text that is no number raises and keeps the dialog open.
    void onOkButtonClicked();
    void onCancelButtonClicked();
    // Every closing, whichever way: the field's text goes into the settings store as typed.
    void onCloseRequested();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern VoxDelayDialog* voxDelayDialog;
