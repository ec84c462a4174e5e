// The station out of sight: the hot keys that act while the window is minimized, the Esc
// latch, the tray icon's buttons, balloons and animation.
#include "console/MainWindow.h"

#include "platform/audio/ToneService.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ClickByCode.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int normalIconIndex = 1;
constexpr int keyedAnimationMs = 350;
// The first step of an animation the right button starts; the next animation tick sets the
// steady one.
constexpr int trayKeyedAnimationMs = 450;
constexpr int firstMessageKey = 49; // '1'

void cueBeep()
{
    platform::beep(1000, 50);
}

} // namespace

const QString MainWindow::transmittingBalloon
    = QStringLiteral("En emisión(TX).\nBroadcasting(TX).");
const QString MainWindow::receivingBalloon = QStringLiteral("En recepción(RX).\nIn reception(RX).");

void MainWindow::bindTrayIcon()
{
    const auto bind = [this](auto signal, void (MainWindow::*handler)(Qt::MouseButton)) {
        platform::connectGuarded(trayIcon, signal, this,
            [this, handler](Qt::MouseButton button) { (this->*handler)(button); });
    };
    bind(&platform::TrayIcon::pressed, &MainWindow::onTrayIconPressed);
    bind(&platform::TrayIcon::released, &MainWindow::onTrayIconReleased);
    bind(&platform::TrayIcon::doubleClicked, &MainWindow::onTrayIconDoubleClicked);
}

void MainWindow::onHotKey(const platform::HotKeyMessage& message)
{
    // Shown, or hidden by the tray icon's left button, the station ignores its hot keys.
    if (!isMinimized())
        return;
    const bool controlAlone = message.modifiers == platform::ModControl;
    const int messageIndex = message.virtualKey - firstMessageKey;
    if (controlAlone && messageIndex >= 0 && messageIndex < 3)
        platform::clickByCode(messageButtons[messageIndex]);
    else if (controlAlone && message.virtualKey == platform::VkHome)
        switchRepeatFromHotKey();
    else if (message.virtualKey == platform::VkEscape)
        pttLatched ? releaseLatchFromHotKey() : keyLatchFromHotKey();
}

void MainWindow::switchRepeatFromHotKey()
{
    if (!repeatCheck->isChecked() && repeatCheck->isEnabled()) {
        repeatCheck->setChecked(true);
        showTrayBalloon(QStringLiteral("Repetir On.\nRepeat On."));
        return;
    }
    repeatCheck->setChecked(false);
    showTrayBalloon(QStringLiteral("Repetir Off.\nRepeat Off."));
}

void MainWindow::keyLatchFromHotKey()
{
    if (cueBeepsOnAction->isChecked())
        cueBeep();
    startTxClock();
    try {
        applyMicMute();
        messagePlayer.stop();
        messageProgressBar->setValue(0);
        resetMessageMeter();
        keyingPort->setConnected(true);
        keyTransmitter(KeyingOpen::PrepareKeying);
    } catch (const platform::Error&) {
        // Nothing is keyed: the clock must not count a transmission.
        stopTxClock();
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            rtsRadio->isChecked()
                ? QStringLiteral("No se ha detectado ningún puerto COM.\nNot detected COM port.")
                : QStringLiteral("No se ha detectado ningún puerto COM.\nNot detected COM port"));
        return;
    }
    showTrayBalloon(transmittingBalloon);
    pttLatched = true;
}

void MainWindow::releaseLatchFromHotKey()
{
    stopTxClock();
    releaseTransmitter(RogerBeep::RbOnly);
    showTrayBalloon(receivingBalloon);
    clearPttLatch();
    if (cueBeepsOnAction->isChecked()) {
        cueBeep();
        cueBeep();
    }
}

void MainWindow::showTrayBalloon(const QString& text)
{
    trayIcon->showBalloon(QStringLiteral("Vexolan"), text);
}

void MainWindow::onTrayIconPressed(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        hide();
        return;
    }
    if (button != Qt::RightButton)
        return;
    // The message ends and the operator speaks on the same transmission.
    closeMessagePlayer();
    feedRadioFromMicChain();
    keyTransmitter(KeyingOpen::Plain);
    trayIcon->setAnimateInterval(trayKeyedAnimationMs);
    trayIcon->setAnimate(true);
}

void MainWindow::onTrayIconReleased(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    releaseTransmitter(RogerBeep::RbOnly);
    showTrayIdle();
}

void MainWindow::onTrayAnimationTimerTimeout()
{
    if (!keyingPort->connected()) {
        showTrayIdle();
        return;
    }
    trayIcon->setAnimateInterval(keyedAnimationMs);
    trayIcon->setAnimate(true);
}

void MainWindow::showTrayIdle()
{
    trayIcon->setAnimate(false);
    trayIcon->setIconIndex(normalIconIndex);
}
