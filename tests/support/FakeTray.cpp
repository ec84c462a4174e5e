/*
 * Logs balloons and emits lost() only when the icon was in a running tray that then goes away.
 */
#include "FakeTray.h"

void FakeTray::showBalloon(const QString& title, const QString& text)
{
    log_.add(QStringLiteral("balloon %1: %2").arg(title, text));
}

void FakeTray::setTrayRunning(bool running)
{
    const bool wasInTray = isInTray();
    trayRuns_ = running;
    if (wasInTray && !running)
        emit lost();
}
