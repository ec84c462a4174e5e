#include "dialogs/AudioDevicesDialog.h"

#include "console/MainWindow.h"
#include "platform/ui/WindowStyle.h"

AudioDevicesDialog* audioDevicesDialog = nullptr;

AudioDevicesDialog::AudioDevicesDialog()
{
    audioDevicesDialog = this;
    setObjectName(QStringLiteral("audioDevicesDialog"));
    setWindowTitle(QStringLiteral("AUDIO "));
    platform::setFixedBorder(this, QSize(346, 164));
    platform::centreWindow(this, mainWindow);
}

AudioDevicesDialog::~AudioDevicesDialog()
{
    if (audioDevicesDialog == this)
        audioDevicesDialog = nullptr;
}
