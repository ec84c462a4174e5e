#include "dialogs/RadioAudioDialog.h"

#include "platform/audio/DeviceCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QHBoxLayout>
#include <QPushButton>

RadioAudioDialog::RadioAudioDialog(Station& station)
    : DevicePairDialog(
        QStringLiteral("radioAudioDialog"), QStringLiteral("Radio Audio"), QSize(346, 165)),
      station_(station)
{
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    buttonRow()->addWidget(cancelButton);
    platform::centreWindow(this);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RadioAudioDialog::~RadioAudioDialog() = default;

void RadioAudioDialog::onShown()
{
    const AudioChains& audio = station_.audio();
    inputDeviceCombo->setEditText(audio.device(AudioDevice::Receive));
    outputDeviceCombo->setEditText(audio.device(AudioDevice::Monitor));
}

// Leaves the monitor chain running on the new devices, whatever "Radio On" was.
void RadioAudioDialog::onOkButtonClicked()
{
    const QString input = inputDeviceCombo->currentText();
    const QString output = outputDeviceCombo->currentText();
    AudioChains& audio = station_.audio();
    StationSettings& settings = station_.settings();
    audio.setDevice(AudioDevice::Receive, input);
    audio.setDevice(AudioDevice::Monitor, output);
    settings.setDevice(AudioDevice::Receive, input);
    settings.setDevice(AudioDevice::Monitor, output);
    audio.restartMonitor();
    audio.setMonitorOn(true);
    accept();
}
