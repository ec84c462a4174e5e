#include "recorder/RecorderWindow.h"

#include "platform/ui/WindowStyle.h"

RecorderWindow* recorderWindow = nullptr;

RecorderWindow::RecorderWindow()
{
    recorderWindow = this;
    setObjectName(QStringLiteral("recorderWindow"));
    setWindowTitle(QStringLiteral("Recorder"));
    platform::setFixedBorder(this, QSize(420, 200));
    platform::centreWindow(this);
}

RecorderWindow::~RecorderWindow()
{
    if (recorderWindow == this)
        recorderWindow = nullptr;
}
