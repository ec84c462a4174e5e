// The dialog: its controls, the stored keys, and OK opening the switch's port.
#include "extptt/ExternalPttDialog.h"

#include "console/MainWindow.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowStyle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

ExternalPttDialog* externalPttDialog = nullptr;

namespace {

const QString portKey = QStringLiteral("PortPTTex");
const QString switchOnKey = QStringLiteral("PTTex");
const QString supplyLineKey = QStringLiteral("PTTexSet");

template <class Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

ExternalPttDialog::ExternalPttDialog()
{
    externalPttDialog = this;
    setObjectName(QStringLiteral("externalPttDialog"));
    setWindowTitle(QStringLiteral("PTT Externo"));
    switchPort = new platform::SerialPort(this);
    buildControls();
    bindHandlers();
    platform::setFixedBorder(this, QSize(260, 150));
    platform::centreWindow(this);
}

ExternalPttDialog::~ExternalPttDialog()
{
    if (externalPttDialog == this)
        externalPttDialog = nullptr;
}

void ExternalPttDialog::buildControls()
{
    switchPortChooser = named(new platform::PortChooser(this), "switchPortChooser");
    portLabel = named(new QLabel(QStringLiteral("Puerto:"), this), "portLabel");
    supplyLineGroup = named(new QGroupBox(QStringLiteral("Señal"), this), "supplyLineGroup");
    supplyDtrRadio
        = named(new QRadioButton(QStringLiteral("DTR"), supplyLineGroup), "supplyDtrRadio");
    supplyRtsRadio
        = named(new QRadioButton(QStringLiteral("RTS"), supplyLineGroup), "supplyRtsRadio");
    supplyDtrRadio->setChecked(true);
    okButton = named(new QPushButton(QStringLiteral("OK"), this), "okButton");
    cancelButton = named(new QPushButton(QStringLiteral("Cancelar"), this), "cancelButton");
    switchOnCheck = named(new QCheckBox(QStringLiteral("On/Off"), this), "switchOnCheck");

    auto* radios = new QHBoxLayout(supplyLineGroup);
    radios->addWidget(supplyDtrRadio);
    radios->addWidget(supplyRtsRadio);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(portLabel, 0, 0);
    layout->addWidget(switchPortChooser, 0, 1);
    layout->addWidget(switchOnCheck, 1, 0);
    layout->addWidget(supplyLineGroup, 1, 1);
    layout->addWidget(okButton, 2, 0);
    layout->addWidget(cancelButton, 2, 1);
    switchPortChooser->bindPort(switchPort);
}

void ExternalPttDialog::bindHandlers()
{
    using platform::connectGuarded;
    connectGuarded(okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    connectGuarded(
        cancelButton, &QPushButton::clicked, this, [this](bool) { onCancelButtonClicked(); });
    connectGuarded(
        switchOnCheck, &QCheckBox::toggled, this, [this](bool) { onSwitchOnCheckToggled(); });
    connectGuarded(supplyDtrRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onSupplyDtrRadioToggled();
    });
    connectGuarded(supplyRtsRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onSupplyRtsRadioToggled();
    });
    // Connected before the port first opens, so that its lines are watched.
    connectGuarded(switchPort, &platform::SerialPort::ctsChanged, this,
        [this](bool) { onSwitchPortCtsChanged(); });
    connectGuarded(switchPort, &platform::SerialPort::dsrChanged, this,
        [this](bool) { onSwitchPortDsrChanged(); });
    switchPortChooser->setPickCheck([this](const QString& name) { return acceptPick(name); });
}

QString ExternalPttDialog::text(const char* spanish, const char* english) const
{
    return mainWindow->chooseLanguageText(QString::fromUtf8(spanish), QString::fromUtf8(english));
}

void ExternalPttDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A return from minimized is no new showing: it keeps the operator's choices.
    if (!event->spontaneous())
        platform::guarded([this] { onShown(); });
}

void ExternalPttDialog::onShown()
{
    portLabel->setText(text("Puerto:", "Port:"));
    cancelButton->setText(text("Cancelar", "Cancel"));
    supplyLineGroup->setTitle(text("Señal", "Trace"));
    setWindowTitle(text("PTT Externo", "PTT Extern"));
    applyStoredSettings();
}

void ExternalPttDialog::applyStoredSettings()
{
    const SettingsStore& settings = mainWindow->settings;
    switchPortChooser->selectPort(settings.value(portKey));
    switchOnCheck->setChecked(settings.value(switchOnKey) == QStringLiteral("1"));
    (settings.value(supplyLineKey) == QStringLiteral("RTS") ? supplyRtsRadio : supplyDtrRadio)
        ->setChecked(true);
}

void ExternalPttDialog::onOkButtonClicked()
{
    if (!switchOnCheck->isChecked()) {
        accept();
        return;
    }
    if (isKeyingPortName(switchPortChooser->currentText())) {
        refuseKeyingPort();
        return;
    }
    try {
        connectSwitch();
        raiseSupplyLine();
    } catch (const platform::Error&) {
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            text("No se ha podido conectar al puerto seleccionado.",
                "Not able to connect to the selected port."));
        switchOnCheck->setChecked(false);
        return;
    }
    accept();
}

// Opening reports the lines, which keys and releases; a keying failure there is OK's too.
void ExternalPttDialog::connectSwitch()
{
    connecting_ = true;
    connectFailure_.reset();
    try {
        switchPort->setConnected(true);
    } catch (...) {
        connecting_ = false;
        throw;
    }
    connecting_ = false;
    if (const auto failure = std::exchange(connectFailure_, std::nullopt))
        throw *failure;
}

void ExternalPttDialog::raiseSupplyLine()
{
    if (supplyDtrRadio->isChecked())
        switchPort->setDTR(true);
    else
        switchPort->setRTS(true);
}

bool ExternalPttDialog::isKeyingPortName(const QString& name) const
{
    return name == mainWindow->keyingPortChooser->currentText();
}

void ExternalPttDialog::refuseKeyingPort()
{
    platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
        text("Debes de seleccionar otro puerto.", "You must select another port."));
    switchOnCheck->setChecked(false);
}

bool ExternalPttDialog::acceptPick(const QString& name)
{
    if (!isKeyingPortName(name))
        return true;
    refuseKeyingPort();
    return false;
}

void ExternalPttDialog::onCancelButtonClicked()
{
    reject();
}

void ExternalPttDialog::onSupplyDtrRadioToggled()
{
    if (switchPort->connected())
        switchPort->setRTS(false);
}

void ExternalPttDialog::onSupplyRtsRadioToggled()
{
    if (switchPort->connected())
        switchPort->setDTR(false);
}

void ExternalPttDialog::done(int result)
{
    platform::guarded([this] { onCloseRequested(); });
    QDialog::done(result);
}

void ExternalPttDialog::onCloseRequested()
{
    SettingsStore& settings = mainWindow->settings;
    settings.setValue(
        switchOnKey, switchOnCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    settings.setValue(
        supplyLineKey, supplyRtsRadio->isChecked() ? QStringLiteral("RTS") : QStringLiteral("DTR"));
    // An adapter not plugged in during this run keeps its name.
    if (switchPortChooser->awaitedPort().isEmpty())
        settings.setValue(portKey,
            switchPortChooser->currentIndex() < 0 ? QString() : switchPortChooser->currentText());
}
