#pragma once

#include <QtGlobal>
#include <optional>

namespace platform {

// The mouse button an X button event names; none for the wheel and the buttons beyond.
inline std::optional<Qt::MouseButton> x11MouseButton(quint32 detail)
{
    switch (detail) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::MiddleButton;
    case 3:
        return Qt::RightButton;
    default:
        return std::nullopt;
    }
}

} // namespace platform
