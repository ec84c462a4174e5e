/*
 * Runs a dialog through the installed service; the Qt service simply calls exec.
 */
#include "platform/ui/ModalDialogs.h"

#include <QDialog>

namespace platform {

int QtModalDialogs::showModal(QDialog& dialog)
{
    return dialog.exec();
}

int showModal(QDialog& dialog)
{
    return ModalDialogs::get().showModal(dialog);
}

} // namespace platform
