/*
 * Specialises the device-pair dialog for the microphone and the radio output. The dialog is kept
 * on top and centred over the main window. Its OK step applies the chosen pair, then restarts the
 * microphone and the radio output.
 */
#include "dialogs/AudioDevicesDialog.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

AudioDevicesDialog::AudioDevicesDialog(Station& station, const QWidget& mainWindow)
    : DevicePairDialog(station, {AudioDevice::Microphone, AudioDevice::Radio},
        QStringLiteral("audioDevicesDialog"), QStringLiteral("AUDIO "), QSize(346, 164))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    platform::centreWindow(this, &mainWindow);
}

AudioDevicesDialog::~AudioDevicesDialog() = default;

// Ends whatever goes on the air: the radio hears the new devices from the microphone only.
void AudioDevicesDialog::onOkButtonClicked()
{
    // If either device is missing, nothing changes and the dialog stays open for another choice.
    if (!bothChosen()) {
        platform::showPlainMessageBox(QStringLiteral("Selecciona una tarjeta de audio"));
        return;
    }
    useChosenDevices();
    AudioChains& audio = station().audio();
    audio.restartMicrophone();
    audio.reopenRadioOutput();
    station().messages().abandon();
    // The release uses RogerBeep::None, so no beep goes out while the devices change.
    station().keyingLine().release(KeyingLine::RogerBeep::None);
    // The microphone is unmuted last, after the line is released.
    audio.setMicrophoneMuted(false);
    close();
}
