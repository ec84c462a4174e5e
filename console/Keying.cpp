// The keying line: connect step, keying, roger beep and release, shared by every trigger.
#include "console/MainWindow.h"

#include "platform/audio/ToneService.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Error.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int rogerBeepHz = 1000;
// Morse K: long, short, long.
constexpr int rogerBeepMs[] = {350, 175, 350};

} // namespace

// The text follows whichever language item is checked when this is called: Spanish when the
// Spanish item is checked, English otherwise.
QString MainWindow::noPortMessage() const
{
    return chooseLanguageText(QStringLiteral("No se ha detectado ningún puerto COM."),
        QStringLiteral("Not detected COM port."));
}

// Returns true once the port connects. A platform::Error from setConnected shows failureText in an
// error box and returns false; any other exception passes to the caller.
bool MainWindow::connectKeyingPort(const QString& failureText)
{
    try {
        keyingPort->setConnected(true);
        return true;
    } catch (const platform::Error&) {
        platform::showTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, failureText);
        return false;
    }
}

// Unchecks repeat before opening, so keying through this path always leaves the repeat check
// cleared.
void MainWindow::prepareKeying()
{
    repeatCheck->setChecked(false);
    keyingPort->open();
}

// DTR is raised whenever the RTS radio is not checked. An exception from raising the line closes
// the port and is rethrown unchanged.
void MainWindow::keyTransmitter(KeyingOpen how)
{
    if (how == KeyingOpen::PrepareKeying)
        prepareKeying();
    else
        keyingPort->open();
    try {
        if (rtsRadio->isChecked())
            keyingPort->setRTS(true);
        else
            keyingPort->setDTR(true);
    } catch (...) {
        // Never leave the port open with its lines in doubt.
        keyingPort->close();
        throw;
    }
}

void MainWindow::sendRogerBeep(RogerBeep lamps)
{
    // Nothing plays unless the chosen lamps are lit; otherwise the tones play in the table's
    // order, all at rogerBeepHz.
    if (!rogerBeepLampsLit(lamps))
        return;
    for (int lengthMs : rogerBeepMs)
        platform::beep(rogerBeepHz, lengthMs);
}

bool MainWindow::rogerBeepLampsLit(RogerBeep lamps) const
{
    // RbAndTx needs both lamps lit and RbOnly only the roger-beep lamp; None falls out of the
    // switch to false.
    switch (lamps) {
    case RogerBeep::RbAndTx:
        return rogerBeepLamp->isLit() && txLamp->isLit();
    case RogerBeep::RbOnly:
        return rogerBeepLamp->isLit();
    case RogerBeep::None:
        break;
    }
    return false;
}

// The port is closed on both paths: after the beep, or before a beep's exception is rethrown.
void MainWindow::releaseTransmitter(RogerBeep lamps)
{
    try {
        sendRogerBeep(lamps);
    } catch (...) {
        keyingPort->close();
        throw;
    }
    keyingPort->close();
}

// The port closed itself before reporting the loss, which ended any latch with it.
void MainWindow::onKeyingPortLost()
{
    platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
        chooseLanguageText(
            QStringLiteral("Se ha desconectado el puerto COM. El P.T.T. queda liberado."),
            QStringLiteral("COM port disconnected. The P.T.T. is released.")));
}

void MainWindow::onRtsRadioToggled()
{
    focusAfterLineChoice();
}

void MainWindow::onDtrRadioToggled()
{
    focusAfterLineChoice();
}

void MainWindow::focusAfterLineChoice()
{
    // With play-only or keyboard mode on, the focus goes to the port chooser; otherwise the P.T.T.
    // button is enabled and takes it.
    if (playOnlyCheck->isChecked() || keyboardCheck->isChecked()) {
        keyingPortChooser->setFocus();
    } else {
        pttButton->setEnabled(true);
        pttButton->setFocus();
    }
}

void MainWindow::onRogerBeepActionTriggered()
{
    // Flips the lamp, which is the state rogerBeepLampsLit reads at the next release.
    rogerBeepLamp->setLit(!rogerBeepLamp->isLit());
}
