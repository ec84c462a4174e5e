#pragma once

#include "platform/ui/Error.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class PortChooser;
class SerialPort;
} // namespace platform

// The external push-to-talk switch: a second serial port whose CTS change keys the station and
// whose DSR change releases it, supplied from one of its output lines.
class ExternalPttDialog : public QDialog {
    Q_OBJECT
public:
    ExternalPttDialog();
    ~ExternalPttDialog() override;

    // The external switch's serial port.
    platform::SerialPort* switchPort;
    platform::PortChooser* switchPortChooser;
    QLabel* portLabel;
    QGroupBox* supplyLineGroup;
    QRadioButton* supplyDtrRadio;
    QRadioButton* supplyRtsRadio;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QCheckBox* switchOnCheck;

    // Captions by language, then the stored keys into the controls.
    void onShown();
    // With the switch on: opens its port, raises the supply line and closes the dialog.
    void onOkButtonClicked();
    void onCancelButtonClicked();
    // Turned off: releases the transmitter.
    void onSwitchOnCheckToggled();
    // Each drops the other supply line of the open port.
    void onSupplyDtrRadioToggled();
    void onSupplyRtsRadioToggled();
    // Every closing, whichever way: the controls go into the settings store.
    void onCloseRequested();
    // Any change of CTS keys the transmitter and any change of DSR releases it, while the
    // switch is on.
    void onSwitchPortCtsChanged();
    void onSwitchPortDsrChanged();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void bindHandlers();
    void applyStoredSettings();
    bool isKeyingPortName(const QString& name) const;
    // The switch's port would be the keying port: told, and the switch turned off.
    void refuseKeyingPort();
    bool acceptPick(const QString& name);
    void connectSwitch();
    void raiseSupplyLine();
    void keyingFailed(const platform::Error& error);
    void releaseFromSwitch();
    void showBalloonWhenMinimized(const QString& text);
    QString text(const char* spanish, const char* english) const;

    // While OK opens the port: a keying failure of its report belongs to OK.
    bool connecting_ = false;
    std::optional<platform::Error> connectFailure_;
    // A switch that cannot key tells it once, until a keying succeeds or it is turned on again.
    bool keyFailureShown_ = false;
};

extern ExternalPttDialog* externalPttDialog;
