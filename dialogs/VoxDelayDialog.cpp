#include "dialogs/VoxDelayDialog.h"

#include "platform/ui/WindowStyle.h"

VoxDelayDialog* voxDelayDialog = nullptr;

VoxDelayDialog::VoxDelayDialog()
{
    voxDelayDialog = this;
    setObjectName(QStringLiteral("voxDelayDialog"));
    setWindowTitle(QStringLiteral("Retardo Vox"));
    platform::setFixedBorder(this, QSize(235, 84));
    platform::centreWindow(this);
}

VoxDelayDialog::~VoxDelayDialog()
{
    if (voxDelayDialog == this)
        voxDelayDialog = nullptr;
}
