// The main window's construction: its controls, menu, timers and tray icon, and what they show
// of the station.
#include "console/MainWindow.h"

#include "console/ConsoleTexts.h"
#include "console/TrayAndHotKeys.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/SegmentText.h"
#include "platform/ui/ShownState.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

namespace {

// Client area in pixels; the constructor adds the menu bar's height before fixing the border.
constexpr QSize clientSize(752, 196);

} // namespace

// Order matters: the controls, menu and timers exist before the port is bound and the tray is
// made, and tray_ is set before showEngines connects handlers that call it.
MainWindow::MainWindow(Station& station) : station_(station)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Vexolan (Varden Edition)"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    ui_.build(*this);
    menu_.build(*this);
    buildTimers();
    // The chooser is bound to the station's keying port, so a choice there acts on the station's
    // line.
    ui_.keyingPortChooser->bindPort(&station_.keyingLine().port());
    tray_ = new TrayAndHotKeys(*this, station_, ui_, menu_);
    // The tray's return request runs onReturnFromTray inside platform::guarded rather than calling
    // it straight from the signal.
    connect(tray_, &TrayAndHotKeys::returnRequested, this,
        [this] { platform::guarded([this] { onReturnFromTray(); }); });
    showEngines();
    bindControls();
    bindMenu();
    bindTimers();
    bindInputEvents();

    // The fixed size is the client area plus the menu bar's hint: for a 20-pixel bar, 752 by 216.
    platform::setFixedBorder(this, clientSize + QSize(0, menuBar()->sizeHint().height()), true);
    platform::centreWindow(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTimers()
{
    // Each timer gets its interval in milliseconds and whether it starts enabled; only the display
    // and loop-radio timers run from construction.
    const auto timer = [this](int intervalMs, bool enabled) {
        return new platform::Timer(intervalMs, enabled, this);
    };
    displayTimer_ = timer(300, true);
    // Enabled by startDeferredStart once every window exists.
    deferredStartTimer_ = timer(800, false);
    loopRadioTimer_ = timer(1000, true);
}

// What the controls show of the station, kept up as it changes.
void MainWindow::showEngines()
{
    // Each bar and level text is given its source once, through its show call.
    AudioChains& audio = station_.audio();
    ui_.micLevelBar->show(audio.microphoneLevel());
    ui_.messageLevelBar->show(audio.messageLevel());
    ui_.receiveLevelBar->show(audio.receiveLevel());
    ui_.micLevelText->show(audio.microphoneLevelText());
    ui_.messageLevelText->show(audio.messageLevelText());
    ui_.messageProgressBar->show(audio.messageProgress());
    // These boxes follow the chains' change signals, so they show the engine's state whoever
    // changed it.
    connect(&audio, &AudioChains::microphoneMutedChanged, this,
        [this](bool muted) { platform::showChecked(ui_.micMuteCheck, muted); });
    connect(&audio, &AudioChains::noiseClearChanged, this,
        [this](bool on) { platform::showChecked(ui_.noiseClearCheck, on); });
    connect(&audio, &AudioChains::monitorChanged, this,
        [this](bool on) { platform::showChecked(ui_.monitorCheck, on); });

    KeyingLine& line = station_.keyingLine();
    // The TX lamp follows the keyed state directly, with no handler between.
    connect(&line, &KeyingLine::keyedChanged, ui_.txLamp, &platform::Lamp::setLit);
    // Rts checks the RTS radio, and any other line checks the DTR radio.
    connect(&line, &KeyingLine::lineChanged, this, [this](platform::OutputLine chosen) {
        platform::showChecked(
            chosen == platform::OutputLine::Rts ? ui_.rtsRadio : ui_.dtrRadio, true);
    });
    // One signal keeps the lamp and the menu item in step.
    connect(&line, &KeyingLine::rogerBeepChanged, this, [this](bool on) {
        ui_.rogerBeepLamp->setLit(on);
        platform::showChecked(menu_.rogerBeepAction, on);
    });
    // Port loss goes through connectGuarded, as does the CW change below; the other connections
    // here are plain.
    platform::connectGuarded(&line, &KeyingLine::lost, this, [this] { onKeyingPortLost(); });

    // The VOX check and lamp both follow the one signal.
    connect(&station_.vox(), &Vox::onChanged, this, [this](bool on) {
        platform::showChecked(ui_.voxCheck, on);
        ui_.voxLamp->setLit(on);
    });
    platform::connectGuarded(
        &station_.cw(), &CwKeyer::onChanged, this, [this](bool on) { onCwModeChanged(on); });
    connect(&station_.tune(), &TuneCarrier::onChanged, this,
        [this](bool on) { platform::showChecked(ui_.tuneCheck, on); });

    RepeatLoop& loop = station_.repeatLoop();
    connect(&loop, &RepeatLoop::onChanged, this,
        [this](bool on) { platform::showChecked(ui_.repeatCheck, on); });
    connect(&loop, &RepeatLoop::countdownTextChanged, ui_.countdownLabel, &QLabel::setText);
    // The slot indexes loopRadios with at(), so it must lie within the radios' range.
    connect(&loop, &RepeatLoop::loopSlotChanged, this,
        [this](int slot) { platform::showChecked(ui_.loopRadios.at(slot), true); });
    // A refused seconds value sends the focus back to the seconds edit.
    connect(&loop, &RepeatLoop::secondsRefused, this, [this] { ui_.secondsEdit->setFocus(); });

    StationLanguage& language = station_.language();
    // English checks the English item, and any other language checks the Spanish one.
    connect(&language, &StationLanguage::currentChanged, this, [this](Language current) {
        platform::showChecked(
            current == Language::English ? menu_.englishAction : menu_.spanishAction, true);
    });
    // A caption write goes to writeCaptions, which hands the controls and menu to ConsoleTexts.
    connect(&language, &StationLanguage::captionsWritten, this, &MainWindow::writeCaptions);

    ExternalSwitch& externalSwitch = station_.externalSwitch();
    connect(&externalSwitch, &ExternalSwitch::keyed, this, &MainWindow::announceTransmission);
    connect(&externalSwitch, &ExternalSwitch::released, this, [this] {
        tray_->showBalloonWhenMinimized(QString::fromUtf8(ConsoleTexts::receivingBalloon));
    });
    // The message bindings are made last, after every engine display is connected.
    bindMessages();
}

void MainWindow::announceTransmission()
{
    // Also connected above to the external switch's keyed signal; the balloon text is decoded from
    // UTF-8.
    tray_->showBalloonWhenMinimized(QString::fromUtf8(ConsoleTexts::transmittingBalloon));
}
