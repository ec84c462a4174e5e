/*
 * Watches the raw X events for key and button releases aimed at a window that a modal window
 * blocks, and emits them again as signals on a later pass of the event loop. Qt's WindowBlocked
 * and WindowUnblocked events keep the list of blocked windows. Each button press is kept by its X
 * button number, so a block that comes between a press and its release marks that press. Neither
 * filter ever consumes an event. Off X11 no filter is installed and nothing is reported.
 */
#include "platform/ui/X11BlockedReleases.h"

#include "platform/ui/X11DeviceEvents.h"
#include "platform/ui/X11MouseButton.h"

#include <QApplication>
#include <xcb/xcb.h>

namespace platform {

X11BlockedReleases::X11BlockedReleases(QObject* parent) : QObject(parent)
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Records whether the filters went in, so the destructor removes only what was installed.
    active_ = connection != nullptr;
    if (!active_)
        return;
    xinputOpcode_ = xinputOpcode(connection);
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

X11BlockedReleases::~X11BlockedReleases()
{
    if (!active_ || !qApp)
        return;
    qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

// Qt tells each window when a modal window starts or stops blocking it.
bool X11BlockedReleases::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window)
        return false;
    // Pruning null pointers drops windows destroyed since. Removing this window first keeps it
    // listed only once, and an unblock leaves it out.
    blocked_.removeAll(nullptr);
    blocked_.removeAll(window);
    if (type != QEvent::WindowBlocked)
        return false;
    blocked_.append(window);
    for (Press& press : pressed_) {
        // handle() comes first because winId() would create a native window for a window that has
        // none.
        if (window->handle() && window->winId() == press.windowId)
            press.interrupted = true;
    }
    return false;
}

bool X11BlockedReleases::dropsInputTo(quint32 windowId) const
{
    // Qt lets input through to blocked windows while one of its popups is open.
    if (QApplication::activePopupWidget())
        return false;
    for (const QPointer<QWindow>& window : blocked_) {
        if (window && window->handle() && window->winId() == windowId)
            return true;
    }
    return false;
}

bool X11BlockedReleases::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event that another client sent; masking it lets those events match too.
    switch (event->response_type & ~0x80) {
    case XCB_KEY_RELEASE: {
        const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
        if (dropsInputTo(key->event))
            reportLater(&X11BlockedReleases::keyReleased, quint32(key->detail));
        break;
    }
    case XCB_BUTTON_PRESS: {
        const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
        notePress(button->detail, button->event);
        break;
    }
    case XCB_BUTTON_RELEASE: {
        const auto* button = reinterpret_cast<const xcb_button_release_event_t*>(event);
        reportButton(button->detail, button->event);
        break;
    }
    case XCB_GE_GENERIC: {
        const auto* xi = reinterpret_cast<const XiDeviceEvent*>(event);
        // Generic events come from any extension. Only XInput's are read, and none are read when
        // the extension is missing.
        if (xinputOpcode_ == 0 || xi->extension != xinputOpcode_)
            break;
        if (xi->eventType == xiButtonPress)
            notePress(xi->detail, xi->event);
        else if (xi->eventType == xiButtonRelease)
            reportButton(xi->detail, xi->event);
        break;
    }
    default:
        break;
    }
    return false;
}

void X11BlockedReleases::notePress(quint32 detail, quint32 windowId)
{
    // A second press of the same button before its release replaces the entry and clears its mark.
    pressed_.insert(detail, {.windowId = windowId, .interrupted = false});
}

void X11BlockedReleases::reportButton(quint32 detail, quint32 windowId)
{
    // take() drops the entry. A release with no recorded press gives a default Press, so only the
    // block test decides.
    const bool interrupted = pressed_.take(detail).interrupted;
    const auto button = x11MouseButton(detail);
    if (button && (interrupted || dropsInputTo(windowId)))
        reportLater(&X11BlockedReleases::buttonReleased, *button);
}

template <typename Value>
void X11BlockedReleases::reportLater(void (X11BlockedReleases::*signal)(Value), Value value)
{
    // Outside X event processing: the handlers release the radio and may show boxes.
    QMetaObject::invokeMethod(
        this, [this, signal, value] { emit(this->*signal)(value); }, Qt::QueuedConnection);
}

} // namespace platform
