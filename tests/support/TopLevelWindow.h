#pragma once

#include <QApplication>
#include <QWidget>
#include <stdexcept>

// One of the program's top-level windows, by its object name ("voxDelayDialog").
template <class Window> Window& topLevelWindow(const char* objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(objectName)) {
            if (auto* window = qobject_cast<Window*>(widget))
                return *window;
        }
    }
    throw std::runtime_error(std::string("no window ") + objectName);
}
