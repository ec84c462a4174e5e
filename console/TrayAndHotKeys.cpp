/*
 * Runs the station from the notification area and from global hot keys while the main window is
 * minimized. The constructor gives the tray icon a red and a normal image and connects its mouse
 * signals, and the animation timer's ticks keep the icon animating while the keying line is keyed
 * and idle otherwise. registerHotKeys must come before any hot key can act, and unregisterHotKeys
 * removes both the keys and the message hook. Latching, releasing and the repeat switch report
 * their result in a balloon.
 */
#include "console/TrayAndHotKeys.h"

#include "console/ConsoleControls.h"
#include "console/ConsoleHotKeys.h"
#include "console/ConsoleMenu.h"
#include "console/ConsoleTexts.h"
#include "platform/audio/ToneService.h"
#include "platform/ui/ClickByCode.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>

namespace {

const QString redIconFile = QStringLiteral("..//Vexolan//IconoGeneralRojo.ico");
const QString normalIconFile = QStringLiteral("..//Vexolan//IconoGeneral.ico");
constexpr int animationTickMs = 500;
// Index into the image list set in the constructor: 0 is the red image and 1 the normal one.
constexpr int normalIconIndex = 1;
// Animation step used while the line is keyed, set again on each timer tick by followKeyingLine.
constexpr int keyedAnimationMs = 350;
// The first step of an animation the right button starts; the next animation tick sets the
// steady one.
constexpr int rightButtonAnimationMs = 450;

void cueBeep()
{
    platform::beep(1000, 50);
}

} // namespace

TrayAndHotKeys::TrayAndHotKeys(
    QMainWindow& window, Station& station, ConsoleControls& ui, ConsoleMenu& menu)
    : QObject(&window),
      window_(window),
      station_(station),
      ui_(ui),
      menu_(menu),
      animationTimer_(new platform::Timer(animationTickMs, true, this)),
      icon_(new platform::TrayIcon(window.windowIcon(), this))
{
    icon_->setObjectName(QStringLiteral("trayIcon"));
    icon_->setImages({platform::loadIconFile(redIconFile), platform::loadIconFile(normalIconFile)});
    icon_->setToolTip(QStringLiteral("Vexolan"));
    icon_->setVisible(true);
    platform::connectGuarded(
        animationTimer_, &platform::Timer::timeout, this, [this] { followKeyingLine(); });
    platform::connectGuarded(icon_, &platform::TrayIcon::pressed, this,
        [this](Qt::MouseButton button) { onPressed(button); });
    platform::connectGuarded(icon_, &platform::TrayIcon::released, this,
        [this](Qt::MouseButton button) { onReleased(button); });
    connect(icon_, &platform::TrayIcon::doubleClicked, this, &TrayAndHotKeys::returnRequested);
}

TrayAndHotKeys::~TrayAndHotKeys() = default;

void TrayAndHotKeys::registerHotKeys()
{
    auto& hotKeys = platform::HotKeyServices::get();
    // The hook is installed before the keys are registered, and each message it receives runs
    // under platform::guarded.
    hotKeys.setMessageHook([this](const platform::HotKeyMessage& message) {
        platform::guarded([&] { onHotKey(message); });
    });
    for (const ConsoleHotKey& key : consoleHotKeys)
        hotKeys.registerHotKey(int(key.id), key.keys);
}

void TrayAndHotKeys::unregisterHotKeys()
{
    auto& hotKeys = platform::HotKeyServices::get();
    for (const ConsoleHotKey& key : consoleHotKeys)
        hotKeys.unregisterHotKey(int(key.id));
    hotKeys.setMessageHook({});
}

bool TrayAndHotKeys::isInTray() const
{
    return icon_->isInTray();
}

void TrayAndHotKeys::onHotKey(const platform::HotKeyMessage& message)
{
    // Shown, or hidden by the tray icon's left button, the station ignores its hot keys.
    if (!window_.isMinimized())
        return;
    switch (ConsoleHotKeyId(message.id)) {
    case ConsoleHotKeyId::Latch:
        station_.keyingLine().isLatched() ? releaseLatch() : keyLatch();
        return;
    case ConsoleHotKeyId::MessageOne:
    case ConsoleHotKeyId::MessageTwo:
    case ConsoleHotKeyId::MessageThree:
        // The button is picked by the id's offset from MessageOne, so the three message ids must
        // follow one another in button order; the click goes through the button as if the operator
        // had pressed it.
        platform::clickByCode(
            ui_.messageButtons.at(message.id - int(ConsoleHotKeyId::MessageOne)));
        return;
    case ConsoleHotKeyId::RepeatSwitch:
        switchRepeat();
        return;
    }
}

void TrayAndHotKeys::switchRepeat()
{
    RepeatLoop& loop = station_.repeatLoop();
    // Switching the loop on needs the "Repetir On" box to be enabled; in every other case the hot
    // key switches the loop off and shows the off balloon.
    if (!loop.isOn() && ui_.repeatCheck->isEnabled()) {
        loop.setOn(true);
        showBalloon(QString::fromUtf8(ConsoleTexts::repeatOnBalloon));
        return;
    }
    loop.setOn(false);
    showBalloon(QString::fromUtf8(ConsoleTexts::repeatOffBalloon));
}

void TrayAndHotKeys::keyLatch()
{
    if (menu_.cueBeepsOnAction->isChecked())
        cueBeep();
    TxTimeout& timeout = station_.txTimeout();
    KeyingLine& line = station_.keyingLine();
    // The timeout clock starts before keying and is stopped if keying fails; the mute is applied
    // and the message player stopped before the line connects and keys.
    timeout.start();
    try {
        station_.audio().applyMicrophoneMute();
        station_.messages().stopPlayer();
        line.connect();
        line.key(KeyingLine::Opening::EndingRepeatLoop);
    } catch (const platform::Error&) {
        // Nothing is keyed: the clock must not count a transmission.
        timeout.stop();
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            QString::fromUtf8(line.line() == platform::OutputLine::Rts
                    ? ConsoleTexts::escFailedOnRts
                    : ConsoleTexts::escFailedOnDtr));
        return;
    }
    showBalloon(QString::fromUtf8(ConsoleTexts::transmittingBalloon));
    // The latch is set only after keying has succeeded, so a failure leaves nothing latched.
    line.latch();
}

void TrayAndHotKeys::releaseLatch()
{
    KeyingLine& line = station_.keyingLine();
    // The clock stops first; the line is released with a roger beep if that is switched on, and
    // the latch ends after the balloon.
    station_.txTimeout().stop();
    line.release(KeyingLine::RogerBeep::WhenOn);
    showBalloon(QString::fromUtf8(ConsoleTexts::receivingBalloon));
    line.endLatch();
    // Two cue beeps mark the release and one marks the latch, both only when the On cue item is
    // checked.
    if (menu_.cueBeepsOnAction->isChecked()) {
        cueBeep();
        cueBeep();
    }
}

void TrayAndHotKeys::showBalloon(const QString& text)
{
    icon_->showBalloon(QStringLiteral("Vexolan"), text);
}

void TrayAndHotKeys::showBalloonWhenMinimized(const QString& text)
{
    if (window_.isMinimized())
        showBalloon(text);
}

void TrayAndHotKeys::onPressed(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        // The left button hides the window rather than minimizing it.
        window_.hide();
        return;
    }
    if (button != Qt::RightButton)
        return;
    // The message ends and the operator speaks on the same transmission.
    station_.messages().closePlayer();
    // The player is closed and the radio switched to the microphone before keying, so the
    // transmission opens on the operator's voice.
    station_.audio().feedRadioFrom(AudioChains::RadioSource::Microphone);
    station_.keyingLine().key();
    // This faster first step lasts until the next animation tick, when followKeyingLine either
    // sets the keyed rate or stops the animation.
    icon_->setAnimateInterval(rightButtonAnimationMs);
    icon_->setAnimate(true);
}

void TrayAndHotKeys::onReleased(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    // Releasing the right button unkeys with a roger beep if that is on, and shows the normal icon
    // at once instead of waiting for a tick.
    station_.keyingLine().release(KeyingLine::RogerBeep::WhenOn);
    showIdle();
}

void TrayAndHotKeys::followKeyingLine()
{
    if (!station_.keyingLine().isKeyed()) {
        showIdle();
        return;
    }
    icon_->setAnimateInterval(keyedAnimationMs);
    icon_->setAnimate(true);
}

// Whatever step the animation stopped on, the icon ends on the normal image.
void TrayAndHotKeys::showIdle()
{
    icon_->setAnimate(false);
    icon_->setIconIndex(normalIconIndex);
}
