#include "platform/ui/WindowInputLoss.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QWindow>

namespace platform {

WindowInputLoss::WindowInputLoss(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

WindowInputLoss::~WindowInputLoss()
{
    qApp->removeEventFilter(this);
}

bool WindowInputLoss::eventFilter(QObject* watched, QEvent* event)
{
    if (showsLoss(watched, *event))
        reportLater();
    return false;
}

// The handlers release the radio, which may beep or show a box: not inside a hide() or the
// window system's events. A window that goes hides itself as it goes: the report goes with it.
void WindowInputLoss::reportLater()
{
    if (reportPending_)
        return;
    reportPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            reportPending_ = false;
            emit lost();
        },
        Qt::QueuedConnection);
}

bool WindowInputLoss::showsLoss(const QObject* watched, const QEvent& event) const
{
    switch (event.type()) {
    case QEvent::ApplicationStateChange:
        return static_cast<const QApplicationStateChangeEvent&>(event).applicationState()
            != Qt::ApplicationActive;
    case QEvent::Hide:
        return watched == window_;
    case QEvent::WindowStateChange:
        return watched == window_ && window_->isMinimized();
    case QEvent::Expose: {
        // Unmapped by the window manager, as on a switch to another desktop.
        const QWindow* handle = window_->windowHandle();
        return handle && watched == handle && !handle->isExposed();
    }
    default:
        return false;
    }
}

} // namespace platform
