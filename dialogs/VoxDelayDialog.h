#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Station;

// Edits the VOX release delay.
class VoxDelayDialog : public QDialog {
    Q_OBJECT
public:
    explicit VoxDelayDialog(Station& station);
    ~VoxDelayDialog() override;

    // Every closing, whichever way: the field's text goes into the settings as typed.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fills the field with the delay in use and the captions in the current language.
    void onShown();
    // Applies the delay and closes; a text that is no number raises and keeps the dialog open.
    void onOkButtonClicked();

    Station& station_;
    QLabel* delayLabel_;
    QLabel* unitLabel_;
    QLineEdit* delayEdit_;
    QPushButton* cancelButton_;
};
