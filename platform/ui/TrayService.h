#pragma once

#include "platform/Installed.h"

#include <QIcon>
#include <QObject>
#include <QString>

namespace platform {

// The program's one icon in the notification area. Its reports reach the UI thread outside
// the processing of the system's events, so a handler may show a modal box.
class TrayService : public QObject {
    Q_OBJECT
public:
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setVisible(bool visible) = 0;
    // True while the icon sits in a tray where the operator can see it and click it.
    virtual bool isInTray() const = 0;
    // A balloon with the title, the information icon and the text, held for some seconds; a
    // new balloon replaces the one showing.
    virtual void showBalloon(const QString& title, const QString& text) = 0;

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    // Comes in place of the press that completes a double click.
    void doubleClicked(Qt::MouseButton button);
    // The icon left its tray (the tray closed or restarted): buttons held on it get no
    // release. It comes back by itself when a tray appears.
    void lost();
};

using TrayServices = Installed<TrayService>;

} // namespace platform
