#pragma once

class QAbstractButton;
class QAction;

namespace platform {

// Shows a state that changed elsewhere on a check box, radio button or menu item, without
// running the control's own handler: the change is not the operator's.
void showChecked(QAbstractButton* control, bool checked);
void showChecked(QAction* item, bool checked);

} // namespace platform
