#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform {

int virtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    switch (key) {
    case Qt::Key_Space:
        return VkSpaceBar;
    case Qt::Key_Control:
        return VkControlKey;
    case Qt::Key_Insert:
        return VkInsertKey;
    case Qt::Key_Escape:
        return VkEscapeKey;
    case Qt::Key_Home:
        return VkHomeKey;
    case Qt::Key_Period:
        return keypad ? VkKeypadDecimal : VkPeriodKey;
    case Qt::Key_Minus:
        return keypad ? VkKeypadSubtract : VkMinusKey;
    default:
        return 0;
    }
}

KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange
        && static_cast<const QApplicationStateChangeEvent*>(event)->applicationState()
            != Qt::ApplicationActive) {
        releaseHeldKeys();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    if (isPropagated(keyEvent, widget))
        return false;
    const Delivery delivery = lastEvent_;
    // A hidden or minimized window has no keyboard of its own: keys the hot-key grab takes
    // while it is in the tray must not reach its handlers.
    const bool inWindow
        = window_ && widget->window() == window_ && window_->isVisible() && !window_->isMinimized();
    const int key = keyEvent.key();
    KeyStroke stroke {virtualKeyOf(keyEvent), key, keyEvent.text(), widget, false};
    if (type == QEvent::KeyPress) {
        if (!inWindow)
            return false;
        stroke.repeat = isRepeatedPress(keyEvent);
        held_[key] = stroke;
        heldScanCodes_[key] = keyEvent.nativeScanCode();
        emit keyDown(stroke);
    } else if (!keyEvent.isAutoRepeat()) {
        // A key pressed in the window and let go over a box or a popup is released too.
        const bool wasHeld = held_.remove(key) > 0;
        heldScanCodes_.remove(key);
        lastReleaseTime_[key] = keyEvent.timestamp();
        if (inWindow || wasHeld)
            emit keyUp(stroke);
    }
    // A box the handler showed had key events of its own, and this one may still travel up.
    lastEvent_ = delivery;
    return false;
}

void KeyPreview::releaseHeldKeys()
{
    // The keyboard went to another program, which now gets the releases.
    for (int key : held_.keys())
        releaseHeld(key);
}

void KeyPreview::releaseKey(quint32 nativeScanCode)
{
    if (nativeScanCode == 0)
        return;
    releaseHeld(heldScanCodes_.key(nativeScanCode, Qt::Key_unknown));
}

void KeyPreview::releaseHeld(int key)
{
    // A handler of an earlier release may have seen this one already.
    if (!held_.contains(key))
        return;
    KeyStroke stroke = held_.take(key);
    heldScanCodes_.remove(key);
    stroke.repeat = false;
    stroke.target = window_;
    emit keyUp(stroke);
}

bool KeyPreview::isRepeatedPress(const QKeyEvent& event) const
{
    if (event.isAutoRepeat() || held_.contains(event.key()))
        return true;
    const auto released = lastReleaseTime_.constFind(event.key());
    return released != lastReleaseTime_.cend() && event.timestamp() != 0
        && *released == event.timestamp();
}

// A key the focused control ignores travels up to its parents as the same event.
bool KeyPreview::isPropagated(const QKeyEvent& event, QWidget* receiver)
{
    const bool propagated = &event == lastEvent_.event && event.type() == lastEvent_.type
        && event.key() == lastEvent_.key && event.timestamp() == lastEvent_.timestamp
        && lastEvent_.receiver && receiver->isAncestorOf(lastEvent_.receiver);
    lastEvent_ = {&event, event.type(), event.key(), event.timestamp(), receiver};
    return propagated;
}

} // namespace platform
