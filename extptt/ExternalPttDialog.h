#pragma once

#include "platform/serial/SerialPort.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Station;

namespace platform {
class PortChooser;
} // namespace platform

// The external push-to-talk switch's settings: its port, on or off, and the line that supplies
// it. OK with the switch on opens its port.
class ExternalPttDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExternalPttDialog(Station& station);
    ~ExternalPttDialog() override;

    // Every closing, whichever way: the controls go into the settings.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void bindControls();
    // Captions by language, then the stored settings into the controls.
    void onShown();
    void applyStoredSettings();
    // With the switch on: opens its port, raises the supply line and closes the dialog.
    void onOkButtonClicked();
    bool isKeyingPortName(const QString& name) const;
    // The switch's port would be the keying port: told, and the switch turned off.
    void refuseKeyingPort();
    bool acceptPick(const QString& name);
    void storeSettings();

    Station& station_;
    platform::PortChooser* switchPortChooser_;
    QLabel* portLabel_;
    QGroupBox* supplyLineGroup_;
    QRadioButton* supplyDtrRadio_;
    QRadioButton* supplyRtsRadio_;
    QPushButton* cancelButton_;
    QCheckBox* switchOnCheck_;
};
