// The switch at work: its line changes key and release the station's transmitter.
#include "extptt/ExternalPttDialog.h"

#include "console/MainWindow.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>

void ExternalPttDialog::onSwitchPortCtsChanged()
{
    // A closing port reports its lines off: that releases below, and must not key first.
    if (!switchOnCheck->isChecked() || !switchPort->connected())
        return;
    try {
        mainWindow->keyTransmitter(MainWindow::KeyingOpen::Plain);
    } catch (const platform::Error& error) {
        keyingFailed(error);
        return;
    }
    keyFailureShown_ = false;
    showBalloonWhenMinimized(MainWindow::transmittingBalloon);
}

void ExternalPttDialog::keyingFailed(const platform::Error& error)
{
    if (connecting_) {
        connectFailure_ = error;
        return;
    }
    // A switch can chatter: one box, not one per change.
    if (std::exchange(keyFailureShown_, true))
        return;
    platform::showStandardErrorBox(error.text());
}

void ExternalPttDialog::onSwitchPortDsrChanged()
{
    if (switchOnCheck->isChecked())
        releaseFromSwitch();
}

void ExternalPttDialog::onSwitchOnCheckToggled()
{
    keyFailureShown_ = false;
    if (!switchOnCheck->isChecked())
        releaseFromSwitch();
}

void ExternalPttDialog::releaseFromSwitch()
{
    mainWindow->releaseTransmitter(MainWindow::RogerBeep::RbAndTx);
    showBalloonWhenMinimized(MainWindow::receivingBalloon);
}

void ExternalPttDialog::showBalloonWhenMinimized(const QString& text)
{
    if (mainWindow->isMinimized())
        mainWindow->showTrayBalloon(text);
}
