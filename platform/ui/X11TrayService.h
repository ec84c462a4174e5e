#pragma once

#include "platform/ui/DoubleClickDetector.h"
#include "platform/ui/TrayBalloon.h"
#include "platform/ui/TrayService.h"

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <memory>

class QSystemTrayIcon;

namespace platform {

enum class TrayChange;
class TrayIconWindow;
class X11TrayDock;

// The tray icon as a small window of ours docked in the X11 system tray, which reports every
// press, release and double click. It docks again when a tray (re)starts. Where no X11 tray
// exists, Qt's tray icon shows it if it can, and reports double clicks only.
// Destroy it before the application.
class X11TrayService final : public TrayService, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    X11TrayService();
    ~X11TrayService() override;

    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;
    void setVisible(bool visible) override;
    bool isInTray() const override;
    void showBalloon(const QString& title, const QString& text) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool handleButton(const void* event);
    void followTray(TrayChange change);
    void dock();
    void enterTray();
    void leaveTray();
    void showWithoutTray();
    void report(void (TrayService::*signal)(Qt::MouseButton), Qt::MouseButton button);

    std::unique_ptr<TrayIconWindow> window_;
    std::unique_ptr<X11TrayDock> dock_;
    std::unique_ptr<QSystemTrayIcon> fallback_;
    TrayBalloon balloon_;
    DoubleClickDetector clicks_;
    // A tray that has just started may miss the first request.
    QTimer dockRetry_;
    QIcon icon_;
    QString toolTip_;
    bool visible_ = false;
    bool docked_ = false;
};

} // namespace platform
