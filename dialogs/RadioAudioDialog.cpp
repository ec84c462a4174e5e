/*
 * Device-pair dialog for the radio's receive input and the monitor output. Its Cancel button,
 * added after OK, rejects without touching the audio. Centring waits until the button row is
 * complete.
 */
#include "dialogs/RadioAudioDialog.h"

#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QHBoxLayout>
#include <QPushButton>

RadioAudioDialog::RadioAudioDialog(Station& station)
    : DevicePairDialog(station, {AudioDevice::Receive, AudioDevice::Monitor},
        QStringLiteral("radioAudioDialog"), QStringLiteral("Radio Audio"), QSize(346, 165))
{
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    buttonRow()->addWidget(cancelButton);
    platform::centreWindow(this);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RadioAudioDialog::~RadioAudioDialog() = default;

// Leaves the monitor chain running on the new devices, whatever "Radio On" was.
void RadioAudioDialog::onOkButtonClicked()
{
    useChosenDevices();
    AudioChains& audio = station().audio();
    // The names go in first, so the monitor chain restarts on the chosen devices before it is
    // switched on.
    audio.restartMonitor();
    audio.setMonitorOn(true);
    accept();
}
