#include "dialogs/HelpWindow.h"

#include "platform/ui/HelpBrowser.h"
#include "platform/ui/WindowStyle.h"

#include <QVBoxLayout>

HelpWindow* englishHelpWindow = nullptr;
HelpWindow* spanishHelpWindow = nullptr;

HelpWindow::HelpWindow(
    HelpWindow*& instance, const QString& objectName, const QString& languageAnchor)
    : QWidget(nullptr, Qt::Window),
      browser(new platform::HelpBrowser(this)),
      helpAddress(QStringLiteral("qrc:/help/vexolan.html")),
      instance_(instance),
      languageAnchor_(languageAnchor)
{
    instance_ = this;
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Ayuda Vexolan"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));
    browser->setObjectName(QStringLiteral("browser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(784, 561);
    platform::centreWindow(this);
}

HelpWindow::~HelpWindow()
{
    if (instance_ == this)
        instance_ = nullptr;
}

void HelpWindow::showGuide()
{
    browser->navigate(helpAddress);
    // At once on a window on show; a hidden one scrolls as it appears.
    browser->scrollToAnchor(languageAnchor_);
    show();
    raise();
    activateWindow();
}
