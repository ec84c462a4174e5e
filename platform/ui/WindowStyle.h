#pragma once

#include <QSize>

class QWidget;

namespace platform {

// A window with a fixed single border and only the close box (and minimize box when asked).
void setFixedBorder(QWidget* window, QSize clientSize, bool minimizeBox = false);
// Places a window in the centre of the screen (or of another window).
void centreWindow(QWidget* window, const QWidget* over = nullptr);

} // namespace platform
