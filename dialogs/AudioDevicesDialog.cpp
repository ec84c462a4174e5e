#include "dialogs/AudioDevicesDialog.h"

#include "platform/audio/DeviceCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QPushButton>

AudioDevicesDialog::AudioDevicesDialog(Station& station, const QWidget& mainWindow)
    : DevicePairDialog(
        QStringLiteral("audioDevicesDialog"), QStringLiteral("AUDIO "), QSize(346, 164)),
      station_(station)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    platform::centreWindow(this, &mainWindow);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
}

AudioDevicesDialog::~AudioDevicesDialog() = default;

void AudioDevicesDialog::onShown()
{
    const AudioChains& audio = station_.audio();
    inputDeviceCombo->setEditText(audio.device(AudioDevice::Microphone));
    outputDeviceCombo->setEditText(audio.device(AudioDevice::Radio));
}

// Ends whatever goes on the air: the radio hears the new devices from the microphone only.
void AudioDevicesDialog::onOkButtonClicked()
{
    const QString input = inputDeviceCombo->currentText();
    const QString output = outputDeviceCombo->currentText();
    if (input.isEmpty() || output.isEmpty()) {
        platform::showPlainMessageBox(QStringLiteral("Selecciona una tarjeta de audio"));
        return;
    }
    AudioChains& audio = station_.audio();
    StationSettings& settings = station_.settings();
    audio.setDevice(AudioDevice::Microphone, input);
    audio.setDevice(AudioDevice::Radio, output);
    settings.setDevice(AudioDevice::Microphone, input);
    settings.setDevice(AudioDevice::Radio, output);
    audio.restartMicrophone();
    audio.reopenRadioOutput();
    station_.messages().abandon();
    station_.keyingLine().release(KeyingLine::RogerBeep::None);
    audio.setMicrophoneMuted(false);
    close();
}
