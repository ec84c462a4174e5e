/*
 * A parentless top-level window that shows the help guide in a browser filling its whole area. The
 * constructor fixes the window's language and starts with the Spanish title. After that, the title
 * follows caption changes for this window's language only. showGuide() reloads the page, jumps to
 * the language's anchor and brings the window forward.
 */
#include "dialogs/HelpWindow.h"

#include "platform/ui/HelpBrowser.h"
#include "platform/ui/WindowStyle.h"
#include "station/StationLanguage.h"

#include <QVBoxLayout>

namespace {

// The same page in both windows: the guide holds both languages.
const QString guideAddress = QStringLiteral("qrc:/help/vexolan.html");
constexpr BilingualText title {"Ayuda Vexolan", "Help Vexolan"};

} // namespace

HelpWindow::HelpWindow(Language language, StationLanguage& captions)
    : QWidget(nullptr, Qt::Window), language_(language), browser_(new platform::HelpBrowser(this))
{
    setObjectName(language == Language::English ? QStringLiteral("englishHelpWindow")
                                                : QStringLiteral("spanishHelpWindow"));
    setWindowTitle(textIn(Language::Spanish, title));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));
    browser_->setObjectName(QStringLiteral("browser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(784, 561);
    platform::centreWindow(this);
    // Connected with this window as context, so the connection ends with the window. Captions
    // written for the other language leave the title alone.
    connect(&captions, &StationLanguage::captionsWritten, this, [this](Language written) {
        if (written == language_)
            setWindowTitle(textIn(written, title));
    });
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showGuide()
{
    browser_->navigate(guideAddress);
    // At once on a window on show; a hidden one scrolls as it appears.
    browser_->scrollToAnchor(language_ == Language::English ? QStringLiteral("en")
                                                            : QStringLiteral("es"));
    // raise() and activateWindow() after show() bring an already open window back above the
    // others.
    show();
    raise();
    activateWindow();
}
