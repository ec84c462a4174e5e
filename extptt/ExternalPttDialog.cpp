/*
 * Sets up the station's external push-to-talk switch. buildControls() creates the widgets, and
 * bindControls() ties them both ways to the ExternalSwitch. Each non-spontaneous showing applies
 * the captions, then the stored settings through those ties. OK opens the switch's port when the
 * switch is on. done() writes the switch's state and the chosen port to the settings on every
 * close. The switch may never use the keying line's port, whether that port is picked in the
 * chooser or confirmed with OK.
 */
#include "extptt/ExternalPttDialog.h"

#include "platform/serial/PortChooser.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ShownState.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {

constexpr BilingualText title {"PTT Externo", "PTT Extern"};
constexpr BilingualText portCaption {"Puerto:", "Port:"};
constexpr BilingualText cancelCaption {"Cancelar", "Cancel"};
constexpr BilingualText supplyLineCaption {"Señal", "Trace"};
constexpr BilingualText cannotConnect {"No se ha podido conectar al puerto seleccionado.",
    "Not able to connect to the selected port."};
constexpr BilingualText chooseAnotherPort {
    "Debes de seleccionar otro puerto.", "You must select another port."};

// Sets the object name and hands back the same pointer, so a widget is created and named in one
// expression.
template <class Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

ExternalPttDialog::ExternalPttDialog(Station& station) : station_(station)
{
    setObjectName(QStringLiteral("externalPttDialog"));
    setWindowTitle(QStringLiteral("PTT Externo"));
    // Widgets first, because bindControls() connects to the pointers that buildControls() fills.
    buildControls();
    bindControls();
    platform::setFixedBorder(this, QSize(260, 150));
    platform::centreWindow(this);
}

ExternalPttDialog::~ExternalPttDialog() = default;

void ExternalPttDialog::buildControls()
{
    switchPortChooser_ = named(new platform::PortChooser(this), "switchPortChooser");
    portLabel_ = named(new QLabel(QStringLiteral("Puerto:"), this), "portLabel");
    supplyLineGroup_ = named(new QGroupBox(QStringLiteral("Señal"), this), "supplyLineGroup");
    supplyDtrRadio_
        = named(new QRadioButton(QStringLiteral("DTR"), supplyLineGroup_), "supplyDtrRadio");
    supplyRtsRadio_
        = named(new QRadioButton(QStringLiteral("RTS"), supplyLineGroup_), "supplyRtsRadio");
    // DTR is checked before any connection exists, so this default never reaches the switch.
    supplyDtrRadio_->setChecked(true);
    auto* okButton = named(new QPushButton(QStringLiteral("OK"), this), "okButton");
    cancelButton_ = named(new QPushButton(QStringLiteral("Cancelar"), this), "cancelButton");
    switchOnCheck_ = named(new QCheckBox(QStringLiteral("On/Off"), this), "switchOnCheck");

    auto* radios = new QHBoxLayout(supplyLineGroup_);
    radios->addWidget(supplyDtrRadio_);
    radios->addWidget(supplyRtsRadio_);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(portLabel_, 0, 0);
    layout->addWidget(switchPortChooser_, 0, 1);
    layout->addWidget(switchOnCheck_, 1, 0);
    layout->addWidget(supplyLineGroup_, 1, 1);
    layout->addWidget(okButton, 2, 0);
    layout->addWidget(cancelButton_, 2, 1);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ExternalPttDialog::bindControls()
{
    using platform::connectGuarded;
    ExternalSwitch& externalSwitch = station_.externalSwitch();
    switchPortChooser_->bindPort(&externalSwitch.port());
    connectGuarded(switchOnCheck_, &QCheckBox::toggled, this,
        [&externalSwitch](bool on) { externalSwitch.setOn(on); });
    // Both radios report toggled: the old one off and the new one on. Acting only on the on report
    // sets the line once per change.
    connectGuarded(supplyDtrRadio_, &QRadioButton::toggled, this, [&externalSwitch](bool on) {
        if (on)
            externalSwitch.setSupplyLine(platform::OutputLine::Dtr);
    });
    connectGuarded(supplyRtsRadio_, &QRadioButton::toggled, this, [&externalSwitch](bool on) {
        if (on)
            externalSwitch.setSupplyLine(platform::OutputLine::Rts);
    });
    // Changes made on the switch elsewhere are mirrored in the controls. Any supply line other
    // than RTS shows as DTR.
    connect(&externalSwitch, &ExternalSwitch::onChanged, this,
        [this](bool on) { platform::showChecked(switchOnCheck_, on); });
    connect(&externalSwitch, &ExternalSwitch::supplyLineChanged, this,
        [this](platform::OutputLine line) {
            platform::showChecked(
                line == platform::OutputLine::Rts ? supplyRtsRadio_ : supplyDtrRadio_, true);
        });
    // The chooser gets acceptPick() as its pick check. For the keying port's name, acceptPick()
    // tells the operator, turns the switch off and returns false.
    switchPortChooser_->setPickCheck([this](const QString& name) { return acceptPick(name); });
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
    const StationLanguage& language = station_.language();
    portLabel_->setText(language.text(portCaption));
    cancelButton_->setText(language.text(cancelCaption));
    supplyLineGroup_->setTitle(language.text(supplyLineCaption));
    setWindowTitle(language.text(title));
    // Runs last, because checking the controls now fires their bound connections and carries the
    // stored values into the switch. setChecked() fires these only on a real change of state.
    applyStoredSettings();
}

void ExternalPttDialog::applyStoredSettings()
{
    const StationSettings& settings = station_.settings();
    switchPortChooser_->selectPort(settings.switchPort());
    switchOnCheck_->setChecked(settings.externalSwitchOn());
    (settings.switchSupplyLine() == platform::OutputLine::Rts ? supplyRtsRadio_ : supplyDtrRadio_)
        ->setChecked(true);
}

void ExternalPttDialog::onOkButtonClicked()
{
    ExternalSwitch& externalSwitch = station_.externalSwitch();
    // A switch left off needs no port, so the dialog just closes.
    if (!externalSwitch.isOn()) {
        accept();
        return;
    }
    // Checked before connecting, so the keying port is never opened for the switch. For example,
    // with the keying line on "COM3" and the chooser showing "COM3", the port is refused and the
    // dialog stays open.
    if (isKeyingPortName(switchPortChooser_->currentText())) {
        refuseKeyingPort();
        return;
    }
    // A failed open shows an error, turns the switch off and keeps the dialog open.
    try {
        externalSwitch.connect();
    } catch (const platform::Error&) {
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            station_.language().text(cannotConnect));
        externalSwitch.setOn(false);
        return;
    }
    accept();
}

bool ExternalPttDialog::isKeyingPortName(const QString& name) const
{
    // An exact, case-sensitive comparison with the keying line's port name, so "com3" and "COM3"
    // count as different.
    return name == station_.keyingLine().portName();
}

void ExternalPttDialog::refuseKeyingPort()
{
    platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
        station_.language().text(chooseAnotherPort));
    station_.externalSwitch().setOn(false);
}

// Any name other than the keying port's passes unchanged.
bool ExternalPttDialog::acceptPick(const QString& name)
{
    if (!isKeyingPortName(name))
        return true;
    refuseKeyingPort();
    return false;
}

void ExternalPttDialog::done(int result)
{
    // Settings are written before the base class closes the dialog, whether by OK, Cancel or
    // Escape.
    platform::guarded([this] { storeSettings(); });
    QDialog::done(result);
}

void ExternalPttDialog::storeSettings()
{
    StationSettings& settings = station_.settings();
    const ExternalSwitch& externalSwitch = station_.externalSwitch();
    // The on state and the supply line are read from the switch itself, not from the controls.
    settings.setExternalSwitchOn(externalSwitch.isOn());
    settings.setSwitchSupplyLine(externalSwitch.supplyLine());
    // What the chooser shows; an adapter not plugged in during this run keeps its name.
    if (switchPortChooser_->awaitedPort().isEmpty())
        settings.setSwitchPort(switchPortChooser_->currentText());
}
