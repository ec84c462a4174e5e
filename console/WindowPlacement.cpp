// Where the main window is: hidden to the tray when minimized, back from it, and on top of the
// others or not.
#include "console/MainWindow.h"

#include "console/TrayAndHotKeys.h"
#include "platform/ui/ErrorGuard.h"

#include <QEvent>

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        platform::guarded([this] { onResized(); });
}

void MainWindow::onResized()
{
    // Without a tray a hidden window could never be brought back: it stays in the task bar.
    if (!isMinimized() || !tray_->isInTray())
        return;
    // Once the change of state is over; the window stays minimized, which the hot keys test.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isMinimized())
                hide();
        },
        Qt::QueuedConnection);
}

void MainWindow::onReturnFromTray()
{
    const bool returning = !isVisible();
    showNormal();
    if (returning)
        onShown();
    raise();
    activateWindow();
}

void MainWindow::setStaysOnTop(bool on)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // New flags hide the window; showing it again is no return from the tray.
    if (shown)
        show();
}
