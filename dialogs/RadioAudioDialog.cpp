#include "dialogs/RadioAudioDialog.h"

#include "platform/ui/WindowStyle.h"

RadioAudioDialog* radioAudioDialog = nullptr;

RadioAudioDialog::RadioAudioDialog()
{
    radioAudioDialog = this;
    setObjectName(QStringLiteral("radioAudioDialog"));
    setWindowTitle(QStringLiteral("Radio Audio"));
    platform::setFixedBorder(this, QSize(346, 165));
    platform::centreWindow(this);
}

RadioAudioDialog::~RadioAudioDialog()
{
    if (radioAudioDialog == this)
        radioAudioDialog = nullptr;
}
