#pragma once

#include "EventLog.h"
#include "platform/ui/TrayService.h"

// The tray on the fake platform: logs "balloon <title>: <text>"; a test works the icon with the
// mouse and can take the tray away.
class FakeTray final : public platform::TrayService {
public:
    explicit FakeTray(EventLog& log) : log_(log) { }

    void setIcon(const QIcon& icon) override { icon_ = icon; }
    void setToolTip(const QString& text) override { toolTip_ = text; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool isInTray() const override { return visible_ && trayRuns_; }
    void showBalloon(const QString& title, const QString& text) override;

    const QIcon& icon() const { return icon_; }
    const QString& toolTip() const { return toolTip_; }

    // The operator's mouse on the icon.
    void press(Qt::MouseButton button) { emit pressed(button); }
    void release(Qt::MouseButton button) { emit released(button); }
    void doubleClick(Qt::MouseButton button) { emit doubleClicked(button); }
    // The desktop has a tray, or none (the icon leaves the one it was in).
    void setTrayRunning(bool running);

private:
    EventLog& log_;
    QIcon icon_;
    QString toolTip_;
    bool visible_ = false;
    bool trayRuns_ = true;
};
