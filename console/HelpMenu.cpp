// The help menu: the About box and the guide in the window of the current language.
#include "console/MainWindow.h"

#include "dialogs/AboutBox.h"
#include "dialogs/HelpWindow.h"
#include "platform/ui/ModalDialogs.h"

#include <QAction>

void MainWindow::onAboutActionTriggered()
{
    platform::ShowModal(*aboutBox);
}

void MainWindow::onHelpActionTriggered()
{
    if (spanishAction->isChecked())
        spanishHelpWindow->showGuide();
    else if (englishAction->isChecked())
        englishHelpWindow->showGuide();
}
