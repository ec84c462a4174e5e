#include "dialogs/HelpWindow.h"

#include "platform/ui/WindowStyle.h"

HelpWindow* englishHelpWindow = nullptr;
HelpWindow* spanishHelpWindow = nullptr;

HelpWindow::HelpWindow(HelpWindow*& instance, const QString& objectName) : instance_(instance)
{
    instance_ = this;
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Ayuda Vexolan"));
    resize(784, 561);
    platform::centreWindow(this);
}

HelpWindow::~HelpWindow()
{
    if (instance_ == this)
        instance_ = nullptr;
}
