/*
 * Checks the help guide against the main window it describes: every caption the operator reads
 * must appear in the half of the guide written in that language, and each half must open at its
 * anchor with its own picture. The fixture loads the page into its own `HelpBrowser` and splits
 * the plain text at the English heading. Everything before the heading is Spanish and everything
 * from the heading on is English.
 */
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/ui/HelpBrowser.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace {

const QString helpPage = QStringLiteral("qrc:/help/vexolan.html");
const QString englishHeading = QStringLiteral("Vexolan: operator's guide");

// Walks the menu tree depth first, descending into submenus and skipping separators and hidden
// items.
void addMenuCaptions(const QList<QAction*>& actions, QStringList& captions)
{
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        captions << action->text();
        if (action->menu())
            addMenuCaptions(action->menu()->actions(), captions);
    }
}

// Every text the operator reads on the main window and in its menus, but figures.
QStringList captionsOf(QMainWindow& window)
{
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        captions << box->title();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window))
            captions << label->text();
    }
    // The menu captions come last; duplicates are removed below, so order does not matter.
    addMenuCaptions(window.menuBar()->actions(), captions);
    QStringList words;
    for (const QString& caption : captions) {
        bool figure = false;
        // `toInt` reports success only for whole numbers, so a caption such as "20" is dropped
        // while "Vox" stays.
        caption.toInt(&figure);
        if (!caption.trimmed().isEmpty() && !figure)
            words << caption.trimmed();
    }
    words.removeDuplicates();
    return words;
}

// Returns the first action whose text matches exactly, or nullptr when none does.
QAction* menuItem(QMainWindow& window, const QString& caption)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

class HelpPage : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startWith("Vox=20\r\n");
        browser.navigate(helpPage);
        const QString text = browser.toPlainText();
        const qsizetype english = text.indexOf(englishHeading);
        // The heading must come after position 0, which guarantees a non-empty Spanish half.
        ASSERT_GT(english, 0);
        spanishHalf = text.left(english);
        englishHalf = text.mid(english);
    }

    QStringList missingFrom(const QString& half)
    {
        QStringList missing;
        const QStringList captions = captionsOf(window());
        // Requiring over 40 captions stops an empty caption list from passing with nothing
        // missing.
        EXPECT_GT(captions.size(), 40);
        for (const QString& caption : captions) {
            if (!half.contains(caption))
                missing << caption;
        }
        return missing;
    }

    platform::HelpBrowser browser;
    QString spanishHalf;
    QString englishHalf;
};

TEST_F(HelpPage, NamesEveryControlOfTheMainWindowInEachLanguage)
{
    EXPECT_EQ(missingFrom(spanishHalf), QStringList());
    // The Spanish caption of the English item; the captions are read again after the switch, in
    // English.
    QAction* english = menuItem(window(), QStringLiteral("Inglés"));
    ASSERT_TRUE(english);
    english->trigger();
    EXPECT_EQ(missingFrom(englishHalf), QStringList());
}

TEST_F(HelpPage, OpensEachLanguageAtItsAnchorWithItsPictureOfTheWindow)
{
    // The same size as the help window, so the scroll positions match what the operator sees.
    browser.resize(784, 561);
    browser.show();
    browser.navigate(helpPage + QStringLiteral("#en"));
    const int english = browser.verticalScrollBar()->value();
    browser.navigate(helpPage + QStringLiteral("#es"));
    const int spanish = browser.verticalScrollBar()->value();
    // The English anchor lies more than a whole page below the Spanish one, so the two halves
    // never share the first screen.
    EXPECT_GT(english, spanish + browser.height());
    EXPECT_LT(spanish, 100);

    for (const char* language : {"es", "en"}) {
        const QString picture = QStringLiteral("main-window-%1.png").arg(language);
        // Each picture must exist in the resources and be wide enough to show the window; the HTML
        // must also reference it.
        EXPECT_GT(QImage(QStringLiteral(":/help/") + picture).width(), 600) << language;
        EXPECT_TRUE(browser.toHtml().contains(picture)) << language;
    }
}

} // namespace
