/*
 * Fixes a window's size and title-bar buttons, and centres a window over another window's frame or
 * over the primary screen's free area.
 */
#include "platform/ui/WindowStyle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

void setFixedBorder(QWidget* window, QSize clientSize, bool minimizeBox)
{
    // CustomizeWindowHint drops the default decorations, so only the hints listed here show;
    // windowType() keeps the kind of window it was.
    Qt::WindowFlags flags = window->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(clientSize);
}

void centreWindow(QWidget* window, const QWidget* over)
{
    const QRect area
        = over ? over->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

} // namespace platform
