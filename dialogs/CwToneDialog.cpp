#include "dialogs/CwToneDialog.h"

#include "platform/ui/WindowStyle.h"

CwToneDialog* cwToneDialog = nullptr;

CwToneDialog::CwToneDialog()
{
    cwToneDialog = this;
    setObjectName(QStringLiteral("cwToneDialog"));
    setWindowTitle(QStringLiteral("Tone CW"));
    platform::setFixedBorder(this, QSize(170, 70));
    platform::centreWindow(this);
}

CwToneDialog::~CwToneDialog()
{
    if (cwToneDialog == this)
        cwToneDialog = nullptr;
}
