#pragma once

#include <QApplication>
#include <QWidget>
#include <stdexcept>

// The child of that name (a control of a window, an item of a menu); raises when there is none.
template <class Control> Control* namedChild(const QObject& parent, const QString& name)
{
    auto* found = parent.findChild<Control*>(name);
    if (!found)
        throw std::runtime_error(
            "no " + name.toStdString() + " in " + parent.objectName().toStdString());
    return found;
}

template <class Control> Control* namedChild(const QObject& parent, const char* name)
{
    return namedChild<Control>(parent, QLatin1String(name));
}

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
