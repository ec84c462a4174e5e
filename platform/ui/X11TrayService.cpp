#include "platform/ui/X11TrayService.h"

#include "platform/ui/X11MouseButton.h"
#include "platform/ui/X11TrayDock.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWidget>

namespace platform {

namespace {

constexpr QSize initialIconSize(22, 22);
constexpr int balloonHoldMs = 5000;
constexpr int dockRetryMs = 3000;

xcb_connection_t* x11Connection()
{
    const auto* x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

// The window the tray embeds: it only draws the icon; its mouse events are taken before Qt
// sees them, so that a modal box elsewhere cannot swallow a release.
class TrayIconWindow : public QWidget {
public:
    TrayIconWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    {
        setObjectName(QStringLiteral("trayIconWindow"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        setMinimumSize(initialIconSize);
        resize(initialIconSize);
    }

    void setIcon(const QIcon& icon)
    {
        icon_ = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        icon_.paint(&painter, rect());
    }

private:
    QIcon icon_;
};

X11TrayService::X11TrayService() : balloon_(balloonHoldMs)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    dockRetry_.setInterval(dockRetryMs);
    connect(&dockRetry_, &QTimer::timeout, this, &X11TrayService::dock);
    window_ = std::make_unique<TrayIconWindow>();
    dock_ = std::make_unique<X11TrayDock>(
        connection, xcb_window_t(window_->winId()), initialIconSize);
    qGuiApp->installNativeEventFilter(this);
}

X11TrayService::~X11TrayService()
{
    if (dock_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void X11TrayService::setIcon(const QIcon& icon)
{
    icon_ = icon;
    if (window_)
        window_->setIcon(icon);
    if (fallback_)
        fallback_->setIcon(icon);
}

void X11TrayService::setToolTip(const QString& text)
{
    toolTip_ = text;
    if (window_)
        window_->setToolTip(text);
    if (fallback_)
        fallback_->setToolTip(text);
}

void X11TrayService::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (visible) {
        dock();
        return;
    }
    dockRetry_.stop();
    fallback_.reset();
    if (docked_)
        dock_->undock();
    if (window_)
        window_->hide();
}

bool X11TrayService::isInTray() const
{
    return docked_ || fallback_;
}

void X11TrayService::showBalloon(const QString& title, const QString& text)
{
    if (fallback_) {
        fallback_->showMessage(title, text, QSystemTrayIcon::Information, balloonHoldMs);
        return;
    }
    balloon_.showBeside(docked_ ? dock_->iconArea() : QRect(), title, text);
}

void X11TrayService::dock()
{
    dockRetry_.stop();
    if (!visible_ || docked_)
        return;
    if (dock_ && dock_->requestDock())
        dockRetry_.start();
    else
        showWithoutTray();
}

void X11TrayService::showWithoutTray()
{
    if (fallback_ || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    fallback_ = std::make_unique<QSystemTrayIcon>(icon_);
    fallback_->setToolTip(toolTip_);
    // Only a click or a double click is known there; either brings the window back, which a
    // press that hid it could otherwise never do.
    connect(fallback_.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                report(&TrayService::doubleClicked, Qt::LeftButton);
        });
    fallback_->show();
}

void X11TrayService::enterTray()
{
    docked_ = true;
    dockRetry_.stop();
    fallback_.reset();
    // Mapped by Qt, so that Qt knows it shown.
    window_->show();
    dock_->setMapped(true);
}

void X11TrayService::leaveTray()
{
    const bool wasDocked = std::exchange(docked_, false);
    // A tray that ends gives the icon back to the root window, in sight.
    window_->hide();
    dock_->setMapped(false);
    if (wasDocked)
        emit lost();
}

bool X11TrayService::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (handleButton(event))
        return true;
    const TrayChange change = dock_->interpret(event);
    if (change != TrayChange::None) {
        // Widgets are shown and hidden outside X event processing.
        QMetaObject::invokeMethod(
            this, [this, change] { followTray(change); }, Qt::QueuedConnection);
    }
    return false;
}

void X11TrayService::followTray(TrayChange change)
{
    switch (change) {
    case TrayChange::TrayAppeared:
        // A second request while the first is answered would embed the icon twice.
        if (!dockRetry_.isActive())
            dock();
        break;
    case TrayChange::Docked:
        if (visible_)
            enterTray();
        break;
    case TrayChange::TrayGone:
    case TrayChange::Undocked:
        leaveTray();
        break;
    case TrayChange::None:
        break;
    }
}

bool X11TrayService::handleButton(const void* event)
{
    const auto button = dock_->buttonEvent(static_cast<const xcb_generic_event_t*>(event));
    if (!button)
        return false;
    const auto which = x11MouseButton(button->button);
    if (!which)
        return true;
    if (!button->press)
        report(&TrayService::released, *which);
    else if (clicks_.completesDoubleClick(
                 *which, button->timeMs, QGuiApplication::styleHints()->mouseDoubleClickInterval()))
        report(&TrayService::doubleClicked, *which);
    else
        report(&TrayService::pressed, *which);
    return true;
}

void X11TrayService::report(void (TrayService::*signal)(Qt::MouseButton), Qt::MouseButton button)
{
    // Later, outside X event processing: the handlers key the radio and may show boxes.
    QMetaObject::invokeMethod(
        this, [this, signal, button] { emit(this->*signal)(button); }, Qt::QueuedConnection);
}

} // namespace platform
