#include "dialogs/RadioAudioDialog.h"

#include "console/MainWindow.h"
#include "platform/audio/DeviceCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

RadioAudioDialog* radioAudioDialog = nullptr;

RadioAudioDialog::RadioAudioDialog()
    : DevicePairDialog(
        QStringLiteral("radioAudioDialog"), QStringLiteral("Radio Audio"), QSize(346, 165))
{
    radioAudioDialog = this;
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    buttonRow()->addWidget(cancelButton);
    platform::centreWindow(this);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    platform::connectGuarded(
        cancelButton, &QPushButton::clicked, this, [this](bool) { onCancelButtonClicked(); });
}

RadioAudioDialog::~RadioAudioDialog()
{
    if (radioAudioDialog == this)
        radioAudioDialog = nullptr;
}

void RadioAudioDialog::onShown()
{
    inputDeviceCombo->setEditText(mainWindow->receiveCapture.deviceName());
    outputDeviceCombo->setEditText(mainWindow->monitorOutput.deviceName());
}

// Leaves the monitor chain running on the new devices, whatever "Radio On" was.
void RadioAudioDialog::onOkButtonClicked()
{
    const QString input = inputDeviceCombo->currentText();
    const QString output = outputDeviceCombo->currentText();
    MainWindow& station = *mainWindow;
    station.receiveCapture.setDeviceName(input);
    station.monitorOutput.setDeviceName(output);
    station.settings.setValue(QStringLiteral("AudioInCruze"), input);
    station.settings.setValue(QStringLiteral("AudioOutCruze"), output);
    station.restartMonitorChain();
    station.monitorCheck->setChecked(true);
    accept();
}

void RadioAudioDialog::onCancelButtonClicked()
{
    reject();
}
