// Playing the three messages into the radio, stopping them, and the end of a message.
#include "console/MainWindow.h"

#include "platform/audio/ToneService.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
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
    feedRadioFromMessageChain();
    resetMicMeter();
    if (messageMissing[index])
        onLoadMessageActionTriggered(index);
    stopRepeatCountdown();
    if (messageMissing[index]) {
        releaseTransmitter(RogerBeep::RbAndTx);
        platform::showTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, missingMessageWarning(index));
        applyMicMute();
        feedRadioFromMicChain();
        return;
    }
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
    if (keyed)
        keyTransmitter(KeyingOpen::Plain);
    try {
        messagePlayer.start();
    } catch (...) {
        // Never leave the transmitter keyed on silence.
        if (keyed)
            keyingPort->close();
        feedRadioFromMicChain();
        throw;
    }
    messageProgressBar->bar().setMaximum(double(messagePlayer.durationTime()));
    messageProgressBar->setValue(0);
    messagePlaying = true;
    if (!isMinimized())
        focus->setFocus();
}

void MainWindow::stopMessage()
{
    releaseTransmitter(RogerBeep::RbAndTx);
    messagePlayer.stop();
    resetMessageMeter();
    messageProgressBar->setValue(0);
    feedRadioFromMicChain();
    messagePlaying = false;
    if (repeatCheck->isChecked())
        countdownTimer->setEnabled(true);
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
    if (repeatCheck->isChecked()) {
        countdownTimer->setEnabled(true);
        micCapture.stop();
        resetMicMeter();
    }
    messagePlayer.stop();
    feedRadioFromMicChain();
    releaseTransmitter(RogerBeep::RbAndTx);
    applyMicMute();
    if (isMinimized()) {
        cueTone();
        cueTone();
    }
    messageProgressBar->setValue(0);
    messagePlaying = false;
}
