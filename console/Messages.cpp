// Playing the three messages into the radio, stopping them, and the end of a message.
#include "console/MainWindow.h"

#include "platform/audio/ToneService.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SegmentText.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

void cueTone()
{
    platform::beep(1000, 50);
}

} // namespace

void MainWindow::onMessageButtonClicked(int index)
{
    try {
        pressMessageButton(index);
    } catch (...) {
        // No failure leaves the radio on a message that does not play.
        feedRadioFromMicChain();
        throw;
    }
}

void MainWindow::pressMessageButton(int index)
{
    feedRadioFromMessageChain();
    resetMicMeter();
    platform::runEveryStep(
        [&] {
            if (messageMissing[index])
                onLoadMessageActionTriggered(index);
        },
        [this] { stopRepeatCountdown(); },
        [&] {
            if (messageMissing[index])
                warnMissingMessage(index);
            else
                playOrStopMessage(index);
        });
}

void MainWindow::warnMissingMessage(int index)
{
    platform::runEveryStep([this] { releaseTransmitter(RogerBeep::RbAndTx); },
        [&] {
            platform::showTypedMessageBox(
                platform::MessageType::Error, platform::ButtonOk, missingMessageWarning(index));
        },
        [this] { applyMicMute(); }, [this] { feedRadioFromMicChain(); });
}

void MainWindow::playOrStopMessage(int index)
{
    if (messagePlaying) {
        stopMessage();
        return;
    }
    if (!messageLoaded[index])
        return;
    const bool repeaterOnly = playOnlyCheck->isChecked();
    const bool keyMode = keyboardCheck->isChecked();
    if (!repeaterOnly && !keyMode)
        startMessage(index, true, pttButton);
    else if (repeaterOnly && !keyMode)
        startMessage(index, false, keyingPortChooser);
    else if (!repeaterOnly && keyMode)
        startMessage(index, true, keyingPortChooser);
}

void MainWindow::stopRepeatCountdown()
{
    countdownTimer->setEnabled(false);
    restartRepeatCount();
}

void MainWindow::startMessage(int index, bool keyed, QWidget* focus)
{
    // Message 1 in "Solo Rep." first ends a transmission another trigger began.
    if (!keyed && index == 0)
        releaseTransmitter(RogerBeep::RbAndTx);
    messagePlayer.setFileName(messageFileDialogs[index].fileName);
    if (isMinimized())
        cueTone();
    // A load dialog or a box since the button was pressed may have given the radio the
    // microphone again.
    feedRadioFromMessageChain();
    try {
        if (keyed)
            keyTransmitter(KeyingOpen::Plain);
        messagePlayer.start();
    } catch (...) {
        // Never leave the transmitter keyed on silence.
        if (keyed)
            keyingPort->close();
        throw;
    }
    messageProgressBar->bar().setMaximum(double(messagePlayer.durationTime()));
    messageProgressBar->setValue(0);
    messageKeyed_ = keyed;
    messagePlaying = true;
    if (!isMinimized())
        focus->setFocus();
}

void MainWindow::stopMessage()
{
    platform::runEveryStep([this] { releaseTransmitter(RogerBeep::RbAndTx); },
        [this] { messagePlayer.stop(); },
        [this] {
            resetMessageMeter();
            messageProgressBar->setValue(0);
            feedRadioFromMicChain();
            messagePlaying = false;
            if (repeatCheck->isChecked())
                countdownTimer->setEnabled(true);
        });
}

void MainWindow::onMeterTimerTimeout()
{
    refreshDisplays();
    endMessageWhenDone();
    // A sound server that restarted took the radio and microphone streams with it.
    reviveAudioStreams();
}

void MainWindow::endMessageWhenDone()
{
    if (!messagePlaying || messageProgressBar->value() != messageProgressBar->bar().maximum())
        return;
    // Every step runs whatever one of them raises: a message that ended half way would end
    // again at every tick.
    platform::runEveryStep(
        [this] {
            if (repeatCheck->isChecked()) {
                countdownTimer->setEnabled(true);
                micCapture.stop();
                resetMicMeter();
            }
        },
        [this] { messagePlayer.stop(); }, [this] { feedRadioFromMicChain(); },
        [this] { releaseTransmitter(RogerBeep::RbAndTx); }, [this] { applyMicMute(); },
        [this] {
            if (isMinimized()) {
                cueTone();
                cueTone();
            }
        },
        [this] {
            messageProgressBar->setValue(0);
            messagePlaying = false;
        });
}
