// Playing the three messages into the radio, stopping them, and the end of a message.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/audio/ToneService.h"
#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComPort.h"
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
    platform::Beep(1000, 50);
}

} // namespace

void TFormularioPrincipal::Mensaje1Click()
{
    pressMessage(0);
}

void TFormularioPrincipal::Mensaje2Click()
{
    pressMessage(1);
}

void TFormularioPrincipal::Mensaje3Click()
{
    pressMessage(2);
}

void TFormularioPrincipal::pressMessage(int index)
{
    FeedRadioFromMessageChain();
    ResetMicMeter();
    if (MessageMissing[index])
        loadMessage(index);
    stopRepeatCountdown();
    if (MessageMissing[index]) {
        ReleaseTransmitter(RogerBeep::RbAndTx);
        platform::ShowTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, missingMessageWarning(index));
        ApplyMicMute();
        FeedRadioFromMicChain();
        return;
    }
    if (MessagePlaying) {
        stopMessage();
        return;
    }
    if (!MessageLoaded[index])
        return;
    const bool repeaterOnly = CheckBox3->isChecked();
    const bool keyMode = CheckBoxTecla->isChecked();
    if (!repeaterOnly && !keyMode)
        startMessage(index, true, Button1);
    else if (repeaterOnly && !keyMode)
        startMessage(index, false, ComComboBox1);
    else if (!repeaterOnly && keyMode)
        startMessage(index, true, ComComboBox1);
}

void TFormularioPrincipal::stopRepeatCountdown()
{
    Timer5->setEnabled(false);
    restartRepeatCount();
}

void TFormularioPrincipal::startMessage(int index, bool keyed, QWidget* focus)
{
    // Message 1 in "Solo Rep." first ends a transmission another trigger began.
    if (!keyed && index == 0)
        ReleaseTransmitter(RogerBeep::RbAndTx);
    ALDSAudioPlayer1.setFileName(messageSlot(index).dialog->FileName);
    if (isMinimized())
        cueTone();
    if (keyed)
        KeyTransmitter(KeyingOpen::Plain);
    try {
        ALDSAudioPlayer1.start();
    } catch (...) {
        // Never leave the transmitter keyed on silence.
        if (keyed)
            ComPort1->close();
        FeedRadioFromMicChain();
        throw;
    }
    ILProgressBar1->bar().setMaximum(double(ALDSAudioPlayer1.durationTime()));
    ILProgressBar1->setValue(0);
    MessagePlaying = true;
    if (!isMinimized())
        focus->setFocus();
}

void TFormularioPrincipal::stopMessage()
{
    ReleaseTransmitter(RogerBeep::RbAndTx);
    ALDSAudioPlayer1.stop();
    ResetMessageMeter();
    ILProgressBar1->setValue(0);
    FeedRadioFromMicChain();
    MessagePlaying = false;
    if (RepetirOn->isChecked())
        Timer5->setEnabled(true);
}

void TFormularioPrincipal::Timer1Timer()
{
    refreshDisplays();
    endMessageWhenDone();
    // A sound server that restarted took the radio and microphone streams with it.
    reviveAudioStreams();
}

void TFormularioPrincipal::endMessageWhenDone()
{
    if (!MessagePlaying || ILProgressBar1->value() != ILProgressBar1->bar().maximum())
        return;
    if (RepetirOn->isChecked()) {
        Timer5->setEnabled(true);
        ALAudioIn2.stop();
        ResetMicMeter();
    }
    ALDSAudioPlayer1.stop();
    FeedRadioFromMicChain();
    ReleaseTransmitter(RogerBeep::RbAndTx);
    ApplyMicMute();
    if (isMinimized()) {
        cueTone();
        cueTone();
    }
    ILProgressBar1->setValue(0);
    MessagePlaying = false;
}
