#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace platform {
class DeviceCombo;
}

// A dialog that chooses a capture device ("Audio In") and an output device ("Audio Out") by
// name. Each showing runs onShown(), which puts the names in use into the combos.
class DevicePairDialog : public QDialog {
    Q_OBJECT
protected:
    DevicePairDialog(const QString& objectName, const QString& caption, QSize clientSize);

    // Where a dialog adds its buttons after "OK".
    QHBoxLayout* buttonRow() const { return buttonRow_; }
    virtual void onShown() = 0;
    void showEvent(QShowEvent* event) override;

    platform::DeviceCombo* inputDeviceCombo;
    platform::DeviceCombo* outputDeviceCombo;
    QPushButton* okButton;

private:
    QHBoxLayout* buttonRow_;
};
