// The station out of sight: the hot keys that act while the window is minimized, the Esc
// latch, the tray icon's buttons, balloons and animation.
#include "console/MainWindow.h"

#include "console/ConsoleHotKeys.h"
#include "console/ConsoleTexts.h"
#include "platform/audio/ToneService.h"
#include "platform/ui/ClickByCode.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TrayIcon.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace {

// The tray icon shown whenever the station is idle; showTrayIdle sets it.
constexpr int normalIconIndex = 1;
// The interval set on each animation tick while the line is still keyed, so after the first tick
// it replaces the right button's 450 ms.
constexpr int keyedAnimationMs = 350;
// The first step of an animation the right button starts; the next animation tick sets the
// steady one.
constexpr int trayKeyedAnimationMs = 450;

void cueBeep()
{
    // A 1000 Hz beep of 50 ms. Keying by hot key gives one beep and releasing gives two, so the
    // operator can tell them apart by ear.
    platform::beep(1000, 50);
}

} // namespace

void MainWindow::bindTrayIcon()
{
    // The pressed button is passed on so that the handlers can tell left from right; a double
    // click drops it.
    platform::connectGuarded(trayIcon_, &platform::TrayIcon::pressed, this,
        [this](Qt::MouseButton button) { onTrayIconPressed(button); });
    platform::connectGuarded(trayIcon_, &platform::TrayIcon::released, this,
        [this](Qt::MouseButton button) { onTrayIconReleased(button); });
    platform::connectGuarded(trayIcon_, &platform::TrayIcon::doubleClicked, this,
        [this](Qt::MouseButton) { onTrayIconDoubleClicked(); });
}

void MainWindow::onHotKey(const platform::HotKeyMessage& message)
{
    // Shown, or hidden by the tray icon's left button, the station ignores its hot keys.
    if (!isMinimized())
        return;
    // An id outside the enum matches no case and is ignored.
    switch (ConsoleHotKeyId(message.id)) {
    case ConsoleHotKeyId::Latch:
        station_.keyingLine().isLatched() ? releaseLatchFromHotKey() : keyLatchFromHotKey();
        return;
    case ConsoleHotKeyId::MessageOne:
    case ConsoleHotKeyId::MessageTwo:
    case ConsoleHotKeyId::MessageThree:
        // The offset from MessageOne gives the slot, for example MessageTwo gives 1; at() throws
        // std::out_of_range if the offset falls outside the array.
        platform::clickByCode(
            ui_.messageButtons.at(message.id - int(ConsoleHotKeyId::MessageOne)));
        return;
    case ConsoleHotKeyId::RepeatSwitch:
        switchRepeatFromHotKey();
        return;
    }
}

void MainWindow::switchRepeatFromHotKey()
{
    RepeatLoop& loop = station_.repeatLoop();
    // Turns repeat on only when it is off and the repeat box is enabled; in every other case it
    // turns repeat off and shows the Off balloon, even if repeat was already off.
    if (!loop.isOn() && ui_.repeatCheck->isEnabled()) {
        loop.setOn(true);
        showTrayBalloon(QString::fromUtf8(ConsoleTexts::repeatOnBalloon));
        return;
    }
    loop.setOn(false);
    showTrayBalloon(QString::fromUtf8(ConsoleTexts::repeatOffBalloon));
}

void MainWindow::keyLatchFromHotKey()
{
    if (menu_.cueBeepsOnAction->isChecked())
        cueBeep();
    TxTimeout& timeout = station_.txTimeout();
    KeyingLine& line = station_.keyingLine();
    // The clock starts before keying, so it covers the whole transmission; each step in the try
    // can throw, and a failure at any of them ends in the catch.
    timeout.start();
    try {
        station_.audio().applyMicrophoneMute();
        station_.messages().stopPlayer();
        line.connect();
        line.key(KeyingLine::Opening::EndingRepeatLoop);
    } catch (const platform::Error&) {
        // Nothing is keyed: the clock must not count a transmission.
        timeout.stop();
        // The box text depends on the keying line in use; the DTR text has no final period.
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            QString::fromUtf8(line.line() == platform::OutputLine::Rts
                    ? ConsoleTexts::escFailedOnRts
                    : ConsoleTexts::escFailedOnDtr));
        return;
    }
    // The balloon and the latch come only after keying has succeeded.
    showTrayBalloon(QString::fromUtf8(ConsoleTexts::transmittingBalloon));
    line.latch();
}

void MainWindow::releaseLatchFromHotKey()
{
    KeyingLine& line = station_.keyingLine();
    // Order: the clock stops, the line is released with a roger beep if that is on, the balloon
    // shows, and the latch ends.
    station_.txTimeout().stop();
    line.release(KeyingLine::RogerBeep::WhenOn);
    showTrayBalloon(QString::fromUtf8(ConsoleTexts::receivingBalloon));
    line.endLatch();
    if (menu_.cueBeepsOnAction->isChecked()) {
        cueBeep();
        cueBeep();
    }
}

void MainWindow::showTrayBalloon(const QString& text)
{
    trayIcon_->showBalloon(QStringLiteral("Vexolan"), text);
}

void MainWindow::showBalloonWhenMinimized(const QString& text)
{
    // Only while minimized, so a visible window gets no balloon.
    if (isMinimized())
        showTrayBalloon(text);
}

void MainWindow::announceTransmission()
{
    showBalloonWhenMinimized(QString::fromUtf8(ConsoleTexts::transmittingBalloon));
}

void MainWindow::onTrayIconPressed(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        // Hiding is not minimizing, so once the window is hidden, onHotKey ignores hot keys.
        hide();
        return;
    }
    if (button != Qt::RightButton)
        return;
    // The message ends and the operator speaks on the same transmission.
    station_.messages().closePlayer();
    station_.audio().feedRadioFrom(AudioChains::RadioSource::Microphone);
    station_.keyingLine().key();
    trayIcon_->setAnimateInterval(trayKeyedAnimationMs);
    trayIcon_->setAnimate(true);
}

void MainWindow::onTrayIconReleased(Qt::MouseButton button)
{
    // Only the right button keyed anything, so only its release unkeys; the left press has no
    // release action.
    if (button != Qt::RightButton)
        return;
    station_.keyingLine().release(KeyingLine::RogerBeep::WhenOn);
    showTrayIdle();
}

void MainWindow::onTrayAnimationTimerTimeout()
{
    // Each tick shows the idle icon if the line is no longer keyed, whatever released it;
    // otherwise it keeps animating at 350 ms.
    if (!station_.keyingLine().isKeyed()) {
        showTrayIdle();
        return;
    }
    trayIcon_->setAnimateInterval(keyedAnimationMs);
    trayIcon_->setAnimate(true);
}

// Used on the right button's release and by the animation tick once the line is unkeyed.
void MainWindow::showTrayIdle()
{
    trayIcon_->setAnimate(false);
    trayIcon_->setIconIndex(normalIconIndex);
}
