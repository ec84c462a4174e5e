// The transmit time-out: a clock that counts the seconds of a latched transmission, beeps
// after a minute and a half of it and warns once at three minutes.
#include "console/MainWindow.h"

#include "platform/audio/ToneService.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"

namespace {

constexpr qint32 beepsAfterSeconds = 90;
constexpr qint32 warningAtSeconds = 180;

} // namespace

void MainWindow::startTxClock()
{
    if (txClockTimer->isEnabled())
        return;
    txSeconds = 1;
    txClockTimer->setEnabled(true);
}

void MainWindow::stopTxClock()
{
    txSeconds = 1;
    txClockTimer->setEnabled(false);
}

void MainWindow::clearPttLatch()
{
    pttLatched = false;
    stopTxClock();
}

void MainWindow::onTxClockTimerTimeout()
{
    ++txSeconds;
    // The tray icon animates while the keying port is open, whoever keyed it.
    if (!trayIcon->animate())
        return;
    if (txSeconds > beepsAfterSeconds) {
        for (int beep = 0; beep < 3; ++beep)
            platform::beep(1000, 50);
    }
    // The clock goes on ticking and beeping while the box is open.
    if (txSeconds == warningAtSeconds)
        platform::showPlainMessageBox(
            QStringLiteral("¡¡Atención!!\nEquipo en emisión.\nUna emisión prolongada puede "
                           "causar daños en el equipo."));
}
