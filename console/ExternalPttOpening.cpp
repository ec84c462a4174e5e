// Opening the external switch's dialog, which the operator closes before the console goes on.
#include "console/MainWindow.h"

#include "extptt/ExternalPttDialog.h"
#include "platform/ui/ModalDialogs.h"

void MainWindow::onExternalPttActionTriggered()
{
    platform::ShowModal(*externalPttDialog);
}
