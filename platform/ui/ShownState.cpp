/*
 * Sets a button's or action's check state while a QSignalBlocker keeps its signals from reaching
 * any handler; they flow again when the blocker leaves scope.
 */
#include "platform/ui/ShownState.h"

#include <QAbstractButton>
#include <QAction>
#include <QSignalBlocker>

namespace platform {

void showChecked(QAbstractButton* control, bool checked)
{
    const QSignalBlocker quiet(control);
    control->setChecked(checked);
}

void showChecked(QAction* item, bool checked)
{
    const QSignalBlocker quiet(item);
    item->setChecked(checked);
}

} // namespace platform
