// Opening the message recorder, a window that stays open beside the main window.
#include "console/MainWindow.h"

#include "recorder/RecorderWindow.h"

void MainWindow::onRecorderActionTriggered()
{
    recorderWindow->show();
    recorderWindow->raise();
    recorderWindow->activateWindow();
}
