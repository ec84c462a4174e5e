#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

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
    repeatPairWindow_.setSingleShot(true);
    repeatPairWindow_.setTimerType(Qt::PreciseTimer);
    repeatPairWindow_.setInterval(repeatPairWindowMs);
    connect(&repeatPairWindow_, &QTimer::timeout, this, &KeyPreview::deliverHeldBack);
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
    auto& keyEvent = static_cast<QKeyEvent&>(*event);
    if (isPropagated(keyEvent, widget))
        return false;
    const Delivery delivery = lastEvent_;
    // Any other key event comes after the held back release, and may be its own handlers'.
    if (type != QEvent::KeyPress || !dropsHeldBackPairOf(keyEvent))
        deliverHeldBack();
    bool heldBack = false;
    if (type == QEvent::KeyPress)
        previewPress(keyEvent, widget);
    else
        heldBack = previewRelease(keyEvent, widget);
    // A box the handler showed had key events of its own, and this one may still travel up.
    lastEvent_ = delivery;
    return heldBack;
}

bool KeyPreview::isInWindow(const QWidget* widget) const
{
    // A hidden or minimized window has no keyboard of its own: keys the hot-key grab takes
    // while it is in the tray must not reach its handlers.
    return window_ && widget->window() == window_ && window_->isVisible()
        && !window_->isMinimized();
}

void KeyPreview::previewPress(const QKeyEvent& press, QWidget* widget)
{
    if (!isInWindow(widget))
        return;
    const int key = press.key();
    const KeyStroke stroke {virtualKeyOf(press), key, press.text(), widget, isRepeatedPress(press)};
    held_[key] = stroke;
    heldScanCodes_[key] = press.nativeScanCode();
    emit keyDown(stroke);
}

bool KeyPreview::previewRelease(QKeyEvent& release, QWidget* widget)
{
    if (release.isAutoRepeat())
        return false;
    const int key = release.key();
    // A key pressed in the window and let go over a box or a popup is released too.
    const bool releases = isInWindow(widget) || held_.contains(key);
    const bool fromWindowSystem = release.spontaneous() && release.timestamp() != 0;
    if (releases && fromWindowSystem && &release != delivering_) {
        holdBack(release, widget);
        return true;
    }
    lastReleaseTime_[key] = release.timestamp();
    if (!releases)
        return false;
    held_.remove(key);
    heldScanCodes_.remove(key);
    emit keyUp({virtualKeyOf(release), key, release.text(), widget, false});
    return false;
}

void KeyPreview::holdBack(QKeyEvent& release, QWidget* receiver)
{
    release.accept(); // it goes no further up now
    heldBack_ = {std::unique_ptr<QKeyEvent>(release.clone()), receiver};
    repeatPairWindow_.start();
}

bool KeyPreview::dropsHeldBackPairOf(const QKeyEvent& press)
{
    const QKeyEvent* release = heldBack_.release.get();
    if (!release || release->key() != press.key() || release->timestamp() != press.timestamp())
        return false;
    repeatPairWindow_.stop();
    heldBack_ = {};
    lastReleaseTime_[press.key()] = press.timestamp();
    return true;
}

void KeyPreview::deliverHeldBack()
{
    repeatPairWindow_.stop();
    const HeldBack held = std::exchange(heldBack_, {});
    if (!held.release)
        return;
    if (!held.receiver) {
        releaseHeld(held.release->key());
        return;
    }
    const QEvent* outer = std::exchange(delivering_, held.release.get());
    QCoreApplication::sendEvent(held.receiver, held.release.get());
    delivering_ = outer;
}

void KeyPreview::releaseHeldKeys()
{
    deliverHeldBack();
    // The keyboard went to another program, which now gets the releases.
    for (int key : held_.keys())
        releaseHeld(key);
}

void KeyPreview::releaseKey(quint32 nativeScanCode)
{
    if (nativeScanCode == 0)
        return;
    deliverHeldBack();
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
