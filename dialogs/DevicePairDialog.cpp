/*
 * Base of the dialogs that pick a capture device and an output device for two of the station's
 * audio devices. The constructor builds one captioned combo per device and a button row. Each
 * showing fills the combos from the audio chains. OK calls the subclass's onOkButtonClicked(),
 * which can test bothChosen() and store the names with useChosenDevices(). Which two devices are
 * edited is fixed at construction.
 */
#include "dialogs/DevicePairDialog.h"

#include "platform/audio/DeviceCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int comboWidth = 305;

// Wraps a combo of the given kind in a captioned group box appended to the layout. The group gets
// its parent through that layout once it sits on the dialog, and the combo is the group's child.
// Returns the combo for the caller to name and keep.
platform::DeviceCombo* addDeviceGroup(
    QVBoxLayout* layout, const QString& caption, platform::DeviceCombo::Kind kind)
{
    auto* group = new QGroupBox(caption);
    auto* combo = new platform::DeviceCombo(kind, group);
    combo->setFixedWidth(comboWidth);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(combo);
    layout->addWidget(group);
    return combo;
}

} // namespace

DevicePairDialog::DevicePairDialog(Station& station, Devices devices, const QString& objectName,
    const QString& caption, QSize clientSize)
    : station_(station),
      devices_(devices)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    inputDeviceCombo_
        = addDeviceGroup(layout, QStringLiteral("Audio In"), platform::DeviceCombo::Kind::Capture);
    inputDeviceCombo_->setObjectName(QStringLiteral("inputDeviceCombo"));
    outputDeviceCombo_
        = addDeviceGroup(layout, QStringLiteral("Audio Out"), platform::DeviceCombo::Kind::Output);
    outputDeviceCombo_->setObjectName(QStringLiteral("outputDeviceCombo"));
    auto* okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    // Return in a combo must not confirm a name the combo has not settled yet.
    okButton->setAutoDefault(false);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    // Kept as a member so subclasses can append buttons. The stretch comes first, so every button
    // in the row sits at the right end.
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch();
    buttonRow_->addWidget(okButton);
    layout->addLayout(buttonRow_);
    // No centring here: RadioAudioDialog centres itself after its Cancel button is in the row.
    platform::setFixedBorder(this, clientSize);
}

// Each showing puts the names in use into the combos; a return from minimized is none.
void DevicePairDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    platform::guarded([this] {
        const AudioChains& audio = station_.audio();
        inputDeviceCombo_->setEditText(audio.device(devices_.input));
        outputDeviceCombo_->setEditText(audio.device(devices_.output));
    });
}

bool DevicePairDialog::bothChosen() const
{
    return !inputDeviceCombo_->currentText().isEmpty()
        && !outputDeviceCombo_->currentText().isEmpty();
}

void DevicePairDialog::useChosenDevices()
{
    AudioChains& audio = station_.audio();
    StationSettings& settings = station_.settings();
    // Input first, then output. The same combo text goes to the running chains and to the stored
    // settings, empty or not.
    for (const auto& [device, combo] : {std::pair {devices_.input, inputDeviceCombo_},
             std::pair {devices_.output, outputDeviceCombo_}}) {
        audio.setDevice(device, combo->currentText());
        settings.setDevice(device, combo->currentText());
    }
}
