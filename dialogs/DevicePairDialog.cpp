#include "dialogs/DevicePairDialog.h"

#include "platform/audio/DeviceCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int comboWidth = 305;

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

DevicePairDialog::DevicePairDialog(
    const QString& objectName, const QString& caption, QSize clientSize)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    inputDeviceCombo
        = addDeviceGroup(layout, QStringLiteral("Audio In"), platform::DeviceCombo::Kind::Capture);
    inputDeviceCombo->setObjectName(QStringLiteral("inputDeviceCombo"));
    outputDeviceCombo
        = addDeviceGroup(layout, QStringLiteral("Audio Out"), platform::DeviceCombo::Kind::Output);
    outputDeviceCombo->setObjectName(QStringLiteral("outputDeviceCombo"));
    okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    // Return in a combo must not confirm a name the combo has not settled yet.
    okButton->setAutoDefault(false);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch();
    buttonRow_->addWidget(okButton);
    layout->addLayout(buttonRow_);
    platform::setFixedBorder(this, clientSize);
}

void DevicePairDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::guarded([this] { onShown(); });
}
