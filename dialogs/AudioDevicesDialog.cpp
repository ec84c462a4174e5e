#include "dialogs/AudioDevicesDialog.h"

#include "console/MainWindow.h"
#include "platform/audio/DeviceCombo.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowStyle.h"

#include <QCheckBox>
#include <QPushButton>

AudioDevicesDialog* audioDevicesDialog = nullptr;

AudioDevicesDialog::AudioDevicesDialog()
    : DevicePairDialog(
        QStringLiteral("audioDevicesDialog"), QStringLiteral("AUDIO "), QSize(346, 164))
{
    audioDevicesDialog = this;
    setWindowFlag(Qt::WindowStaysOnTopHint);
    platform::centreWindow(this, mainWindow);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
}

AudioDevicesDialog::~AudioDevicesDialog()
{
    if (audioDevicesDialog == this)
        audioDevicesDialog = nullptr;
}

void AudioDevicesDialog::onShown()
{
    inputDeviceCombo->setEditText(mainWindow->micCapture.deviceName());
    outputDeviceCombo->setEditText(mainWindow->radioOutput.deviceName());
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
    MainWindow& station = *mainWindow;
    station.micCapture.setDeviceName(input);
    station.radioOutput.setDeviceName(output);
    station.settings.setValue(QStringLiteral("AudioIn"), input);
    station.settings.setValue(QStringLiteral("AudioOut"), output);
    station.micCapture.stop();
    station.micCapture.start();
    station.radioOutput.close();
    station.radioOutput.open();
    station.messagePlayer.stop();
    // A radio left on the stopped message would send silence while keyed.
    station.feedRadioFromMicChain();
    station.messageProgressBar->setValue(0);
    station.resetMessageMeter();
    station.releaseTransmitter(MainWindow::RogerBeep::None);
    station.micMuteCheck->setChecked(false);
    station.messagePlaying = false;
    close();
}
