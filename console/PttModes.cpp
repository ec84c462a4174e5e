// The P.T.T. button, the keyboard key and the operating modes "P.T.T. Fijo", "Teclado" and
// "Solo Rep.".
#include "console/MainWindow.h"

#include "dialogs/KeyboardKeyDialog.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/SegmentText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The keys of the key chooser's list, in its order.
constexpr int chooserKeys[] = {platform::VkControlKey, platform::VkInsertKey};

} // namespace

bool MainWindow::keyFromOperator(PttSource source)
{
    const bool wasOpen = keyingPort->connected();
    if (!connectKeyingPort(noPortMessage()))
        return false;
    try {
        // A failure here is shown in a box whose loop swallows the button's release: key
        // nothing after it.
        if (source == PttSource::Mouse)
            onBackgroundPressed();
        keyTransmitter(KeyingOpen::PrepareKeying);
    } catch (...) {
        if (!wasOpen)
            keyingPort->close();
        throw;
    }
    return true;
}

void MainWindow::latchedPress(PttSource source)
{
    if (!pttLatched) {
        if (keyFromOperator(source))
            pttLatched = true;
        return;
    }
    if (source == PttSource::Mouse) {
        platform::runEveryStep([this] { onBackgroundPressed(); },
            [this] { releaseTransmitter(RogerBeep::RbAndTx); }, [this] { clearPttLatch(); });
    } else {
        clearPttLatch();
        releaseTransmitter(RogerBeep::RbAndTx);
    }
}

void MainWindow::pttPress(PttSource source)
{
    if (latchCheck->isChecked())
        latchedPress(source);
    else
        keyFromOperator(source);
}

void MainWindow::stopMessageForInput()
{
    const bool keyedMessage = messagePlaying && messageKeyed_;
    platform::runEveryStep([this] { messagePlayer.stop(); },
        // The operator interrupted the message: its transmission ends now, without the roger
        // beep, before the same input keys or releases anything itself.
        [&] {
            if (keyedMessage)
                releaseTransmitter(RogerBeep::None);
        },
        [this] {
            resetMessageMeter();
            messageProgressBar->setValue(0);
        },
        // The message is over: the radio takes the microphone again, and the next message
        // button starts a message rather than stopping one that no longer plays.
        [this] {
            feedRadioFromMicChain();
            messagePlaying = false;
        },
        [this] { applyMicMute(); });
}

void MainWindow::releaseAndClosePlayer()
{
    platform::runEveryStep(
        [this] { releaseTransmitter(RogerBeep::RbAndTx); }, [this] { closeMessagePlayer(); });
}

void MainWindow::closeMessagePlayer()
{
    messagePlayer.close();
    messageProgressBar->setValue(0);
    messagePlaying = false;
}

void MainWindow::onBackgroundPressed()
{
    stopMessageForInput();
}

void MainWindow::onPttButtonPressed()
{
    pttPress(PttSource::Mouse);
}

void MainWindow::onPttButtonReleased()
{
    if (!latchCheck->isChecked())
        releaseTransmitter(RogerBeep::RbAndTx);
}

void MainWindow::onPttButtonClicked()
{
    feedRadioFromMicChain();
    if (latchCheck->isChecked())
        return;
    releaseAndClosePlayer();
}

void MainWindow::onPttButtonCharTyped(QChar key)
{
    if (key == QLatin1Char(' '))
        pttPress(PttSource::Keyboard);
}

void MainWindow::onPttButtonKeyReleased()
{
    if (!latchCheck->isChecked() && !cwLamp->isLit())
        releaseTransmitter(RogerBeep::RbAndTx);
}

int MainWindow::chosenKey() const
{
    const int index = keyboardKeyDialog->keyCombo->currentIndex();
    return chooserKeys[index == 1 ? 1 : 0];
}

void MainWindow::onKeyPressed(const platform::KeyStroke& key)
{
    stopMessageForInput();
    sendCwElement(key);
    // A held key keys once: a repeated press would toggle a latch again and again.
    if (key.repeat || !keyboardCheck->isChecked() || key.virtualKey != chosenKey())
        return;
    pttPress(PttSource::Keyboard);
}

void MainWindow::onKeyReleased(const platform::KeyStroke&)
{
    // Nothing that fails on the way holds back the release.
    platform::runEveryStep([this] { stopMessageForInput(); },
        [this] {
            if (!latchCheck->isChecked() && !cwLamp->isLit())
                releaseAndClosePlayer();
        });
}

void MainWindow::onLatchCheckToggled()
{
    if (playOnlyCheck->isChecked() || !pttButton->isEnabled())
        return;
    repeatCheck->setChecked(false);
    pttButton->setFocus();
}

void MainWindow::onKeyboardCheckToggled()
{
    const bool keyMode = keyboardCheck->isChecked();
    const bool repeaterOnly = playOnlyCheck->isChecked();
    if (keyMode) {
        if (repeaterOnly)
            return;
        platform::ShowModal(*keyboardKeyDialog);
        pttButton->setEnabled(false);
        return;
    }
    releaseTransmitter(RogerBeep::RbAndTx);
    pttButton->setEnabled(!repeaterOnly);
    if (!repeaterOnly)
        pttButton->setFocus();
}

void MainWindow::onKeyComboActivated()
{
    keyingPortChooser->setFocus();
    keyboardKeyDialog->close();
}

void MainWindow::onPlayOnlyCheckToggled()
{
    const bool repeaterOnly = playOnlyCheck->isChecked();
    const bool keyMode = keyboardCheck->isChecked();
    pttButton->setEnabled(!repeaterOnly && !keyMode);
    if (repeaterOnly) {
        keyboardCheck->setEnabled(false);
        keyboardCheck->setChecked(false);
        latchCheck->setEnabled(false);
        latchCheck->setChecked(false);
        voxCheck->setChecked(false);
        voxCheck->setEnabled(false);
        if (keyMode)
            releaseTransmitter(RogerBeep::RbAndTx);
        keyingPortChooser->setFocus();
        return;
    }
    keyboardCheck->setEnabled(true);
    latchCheck->setEnabled(true);
    if (!keyMode)
        pttButton->setFocus();
    voxCheck->setEnabled(true);
    clearPttLatch();
}

void MainWindow::onRepeatCheckCharTyped()
{
    // In "Teclado" mode the button is disabled and cannot take the focus.
    if (!playOnlyCheck->isChecked() && pttButton->isEnabled())
        pttButton->setFocus();
}
