// Binds the main window's controls, menu items and timers to the station and to the window's
// own handlers, each inside the error guard.
#include "console/MainWindow.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Timer.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Check boxes run their handler on every change of state, by the operator or by code.
template <class Handler> void onToggled(QAbstractButton* box, QObject* context, Handler handler)
{
    // Each change of state, by the operator or by code, reaches the handler with the box's new
    // checked state as its bool argument.
    platform::connectGuarded(box, &QAbstractButton::toggled, context, handler);
}

// Radio buttons run theirs when they become checked.
template <class Handler> void onChecked(QAbstractButton* radio, QObject* context, Handler handler)
{
    // Radio buttons that share a parent are exclusive, so a change of choice fires toggled twice:
    // false for the old button, then true for the new one. Only the true call runs the handler,
    // which therefore takes no argument.
    platform::connectGuarded(radio, &QAbstractButton::toggled, context, [handler](bool checked) {
        if (checked)
            handler();
    });
}

template <class Handler> void onTriggered(QAction* item, QObject* context, Handler handler)
{
    // The triggered signal's checked flag is dropped, so menu handlers take no argument whether or
    // not the item is checkable.
    platform::connectGuarded(item, &QAction::triggered, context, [handler](bool) { handler(); });
}

} // namespace

void MainWindow::bindControls()
{
    // The bool from clicked is ignored; every click goes to the station's PTT as one press.
    platform::connectGuarded(ui_.pttButton, &QAbstractButton::clicked, this,
        [this](bool) { station_.ptt().buttonClicked(); });
    KeyingLine& line = station_.keyingLine();
    // The station's keying line is switched before the window's own handler runs, so that handler
    // runs after the switch has been made.
    onChecked(ui_.rtsRadio, this, [this, &line] {
        line.setLine(platform::OutputLine::Rts);
        onLineChosen();
    });
    onChecked(ui_.dtrRadio, this, [this, &line] {
        line.setLine(platform::OutputLine::Dtr);
        onLineChosen();
    });
    onToggled(ui_.tuneCheck, this, [this](bool on) { station_.tune().setOn(on); });
    bindModes();
    onToggled(ui_.voxCheck, this, [this](bool on) { station_.vox().setOn(on); });
    // The raw slider position, 0 at the top, goes to the VOX unchanged. The displayed number is 20
    // minus it, so position 5 shows as 15.
    connect(ui_.voxSlider, &QSlider::valueChanged, this,
        [this](int position) { station_.vox().setSensitivity(position); });
    bindAudio();

    RepeatLoop& loop = station_.repeatLoop();
    onToggled(ui_.repeatCheck, this, [&loop](bool on) { loop.setOn(on); });
    // Every edit passes the whole text, so the loop also receives empty or half-typed values and
    // must read them itself.
    connect(ui_.secondsEdit, &QLineEdit::textChanged, this,
        [&loop](const QString& text) { loop.setSecondsText(text); });
    // The three message buttons and the three loop radios pair up by index with the station's
    // message slots 0 to 2.
    for (int slot = 0; slot < 3; ++slot) {
        platform::connectGuarded(ui_.messageButtons[slot], &QAbstractButton::clicked, this,
            [this, slot](bool) { station_.messages().press(slot); });
        onChecked(ui_.loopRadios[slot], this, [&loop, slot] { loop.chooseLoopSlot(slot); });
    }
}

void MainWindow::bindModes()
{
    OperatingModes& modes = station_.modes();
    // Each mode flag is stored on the station before the window's handler for that box runs.
    onToggled(ui_.latchCheck, this, [this, &modes](bool on) {
        modes.pttLatch = on;
        onLatchCheckToggled();
    });
    onToggled(ui_.keyboardCheck, this, [this, &modes](bool on) {
        modes.keyboard = on;
        onKeyboardCheckToggled();
    });
    onToggled(ui_.playOnlyCheck, this, [this, &modes](bool on) {
        modes.repeaterOnly = on;
        onPlayOnlyCheckToggled();
    });
}

void MainWindow::bindAudio()
{
    AudioChains& audio = station_.audio();
    onToggled(ui_.micMuteCheck, this, [&audio](bool on) { audio.setMicrophoneMuted(on); });
    onToggled(ui_.noiseClearCheck, this, [&audio](bool on) { audio.setNoiseClear(on); });
    onToggled(ui_.monitorCheck, this, [&audio](bool on) { audio.setMonitorOn(on); });
    // One guarded connection per gain slider; the Gain value, captured by value, tells the station
    // which chain's amplifier the raw position is for.
    const auto onGain = [&](QSlider* slider, AudioChains::Gain gain) {
        platform::connectGuarded(slider, &QSlider::valueChanged, this,
            [&audio, gain](int position) { audio.setGainPosition(gain, position); });
    };
    onGain(ui_.micGainSlider, AudioChains::Gain::Microphone);
    onGain(ui_.messageGainSlider, AudioChains::Gain::Message);
}

void MainWindow::bindMessages()
{
    MessageDeck& deck = station_.messages();
    connect(&deck, &MessageDeck::loaded, this, &MainWindow::showLoadedFile);
    connect(&deck, &MessageDeck::fileAccepted, this, &MainWindow::enableRepeatControls);
    // The cue is chosen by number: 1 when a message is about to start, 2 when it has ended.
    connect(&deck, &MessageDeck::starting, this, [this] { cueWhenMinimized(1); });
    connect(&deck, &MessageDeck::started, this, &MainWindow::focusAfterMessageStart);
    connect(&deck, &MessageDeck::ended, this, [this] { cueWhenMinimized(2); });
}

void MainWindow::bindMenu()
{
    StationLanguage& language = station_.language();
    onTriggered(menu_.spanishAction, this, [&language] { language.choose(Language::Spanish); });
    onTriggered(menu_.englishAction, this, [&language] { language.choose(Language::English); });
    // Maps a menu item to one of the window's signals through a member-function pointer, so each
    // dialog request becomes a signal emitted when the item is triggered.
    const auto request = [this](QAction* item, void (MainWindow::*signal)()) {
        onTriggered(item, this, [this, signal] { emit(this->*signal)(); });
    };
    request(menu_.audioDevicesAction, &MainWindow::audioDevicesRequested);
    request(menu_.radioAudioAction, &MainWindow::radioAudioRequested);
    request(menu_.voxDelayAction, &MainWindow::voxDelayRequested);
    request(menu_.externalPttAction, &MainWindow::externalSwitchRequested);
    request(menu_.recorderAction, &MainWindow::recorderRequested);
    request(menu_.cwToneAction, &MainWindow::cwToneRequested);
    request(menu_.aboutAction, &MainWindow::aboutRequested);
    request(menu_.hotKeysAction, &MainWindow::hotKeyListRequested);
    request(menu_.helpAction, &MainWindow::helpRequested);
    onTriggered(menu_.stayOnTopAction, this, [this] { setStaysOnTop(true); });
    onTriggered(menu_.normalWindowAction, this, [this] { setStaysOnTop(false); });
    onTriggered(menu_.closeAction, this, [this] { close(); });
    for (int slot = 0; slot < 3; ++slot) {
        onTriggered(menu_.loadMessageActions[slot], this,
            [this, slot] { station_.messages().load(slot); });
    }
    // The mode decides: the menu item's mark toggles whatever happens.
    onTriggered(menu_.cwModeAction, this, [this] {
        // The new state comes from the keyer itself, not from the item's check mark, so the
        // keyer's state and the mark can drift apart.
        CwKeyer& cw = station_.cw();
        cw.setOn(!cw.isOn());
    });
    onTriggered(menu_.rogerBeepAction, this, [this] { onRogerBeepActionTriggered(); });
}

void MainWindow::bindTimers()
{
    // Timer timeouts run a window method through a member-function pointer, inside the same error
    // guard as the controls.
    const auto onTimeout = [this](platform::Timer* timer, void (MainWindow::*handler)()) {
        platform::connectGuarded(
            timer, &platform::Timer::timeout, this, [this, handler] { (this->*handler)(); });
    };
    onTimeout(displayTimer_, &MainWindow::refreshDisplays);
    onTimeout(deferredStartTimer_, &MainWindow::onDeferredStartTimerTimeout);
    onTimeout(loopRadioTimer_, &MainWindow::onLoopRadioTimerTimeout);
}
