/*
 * Tests the console's Help menu: the About box in each language, one help window per language on
 * the shared guide, reloading, closing and the window's size and placement. The fixture starts the
 * station from a one-line configuration and reaches the two help windows through `windows->help`.
 * `help(false)` is the Spanish window and `help(true)` the English one. Each test triggers the
 * menu actions through `ui()` and then reads back what the windows show.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "dialogs/HelpWindow.h"
#include "platform/ui/HelpBrowser.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

class HelpMenu : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        // The configuration is given as file text with CRLF line ends, one key per line.
        startWith("Vox=20\r\n");
    }
    HelpWindow& spanishHelp() { return windows->help(false); }
    HelpWindow& englishHelp() { return windows->help(true); }

    static platform::HelpBrowser& browserOf(const HelpWindow& window)
    {
        // The browser is found by its object name, so renaming the child inside `HelpWindow`
        // breaks every test that goes through this helper.
        return *window.findChild<platform::HelpBrowser*>(QStringLiteral("browser"));
    }

    static QString page(const HelpWindow& window)
    {
        // The fragment is cut so that both windows compare equal, even though each opens at its
        // own anchor of the same page.
        return browserOf(window).source().adjusted(QUrl::RemoveFragment).toString();
    }

    static int helpWindowCount()
    {
        int count = 0;
        // `topLevelWidgets` also returns hidden windows, so a closed but undeleted help window
        // still counts; each match adds one through the bool-to-int conversion.
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<HelpWindow*>(window) != nullptr;
        return count;
    }
};

// One row of the About table: the language items triggered before opening the box, then the texts
// the box must show.
struct AboutCase {
    const char* name;
    std::vector<const char*> switches; // language items chosen before, in order
    const char* title;
    const char* version;
    const char* author;
};

class AboutBoxShown : public HelpMenu, public ::testing::WithParamInterface<AboutCase> { };

TEST_P(AboutBoxShown, ShowsModallyTheTextsOfTheLanguage)
{
    const AboutCase& c = GetParam();
    for (const char* item : c.switches)
        (QString(item) == "English" ? ui().englishAction : ui().spanishAction)->trigger();
    bool inspected = false;
    // The box is checked inside the callback because the About action returns only once the modal
    // box is closed. `inspected` proves the callback ran at all.
    modals.whileOpen([&](QDialog& box) {
        inspected = true;
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(box.findChild<QLabel*>("versionLabel")->text(), QString::fromUtf8(c.version));
        EXPECT_EQ(box.findChild<QLabel*>("authorLabel")->text(), QString::fromUtf8(c.author));
        QStringList texts;
        bool picture = false;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            texts << label->text();
            // Any label with a pixmap counts as the icon; the texts alone cannot show it.
            picture = picture || !label->pixmap().isNull();
        }
        EXPECT_TRUE(texts.contains("Vexolan"));
        EXPECT_TRUE(picture) << "the program's icon";
        auto* okButton = box.findChild<QPushButton*>("okButton");
        ASSERT_TRUE(okButton);
        // A default button means Enter accepts the box.
        EXPECT_TRUE(okButton->isDefault());
        okButton->click();
    });
    // The log is cleared so that only what the About item does is compared below.
    log.clear();
    ui().aboutAction->trigger();
    EXPECT_TRUE(inspected);
    EXPECT_EQ(log.take(), QStringList {"modal aboutBox"});
    // The box is still found after closing, and its result shows that it was closed with OK rather
    // than dismissed.
    EXPECT_EQ(topLevelWindow<QDialog>("aboutBox").result(), QDialog::Accepted);
}

// The lambda turns each row's name into the test name, for example `Table/AboutBoxShown.English`.
INSTANTIATE_TEST_SUITE_P(Table, AboutBoxShown,
    ::testing::Values(AboutCase {"BeforeAnySwitch", {}, "Acerca de...", "Versión 5.19.03.15",
                          "Control de PTT para estaciones de radioaficionado"},
        AboutCase {"English", {"English"}, "About...", "Version 5.19.03.15",
            "Push-to-talk controller for amateur-radio stations"},
        AboutCase {"BackToSpanish", {"English", "Spanish"}, "Acerda de...", "Versión 5.19.03.15",
            "Control de PTT para estaciones de radioaficionado"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpMenu, EachLanguageShowsItsOwnWindowOnTheSamePage)
{
    EXPECT_FALSE(spanishHelp().isVisible());
    ui().helpAction->trigger();
    EXPECT_TRUE(spanishHelp().isVisible());
    EXPECT_FALSE(englishHelp().isVisible());
    EXPECT_EQ(spanishHelp().windowTitle(), "Ayuda Vexolan");

    ui().englishAction->trigger();
    ui().helpAction->trigger();
    EXPECT_TRUE(englishHelp().isVisible());
    EXPECT_TRUE(spanishHelp().isVisible()) << "the Spanish window stays beside it";
    EXPECT_EQ(englishHelp().windowTitle(), "Help Vexolan");

    // Both windows load the same page; only their scroll positions differ.
    EXPECT_EQ(page(spanishHelp()), page(englishHelp()));
    EXPECT_EQ(page(englishHelp()), "qrc:/help/vexolan.html");
    // Each opens at its own half of the guide.
    const int spanish = browserOf(spanishHelp()).verticalScrollBar()->value();
    // Spanish opens within 100 pixels of the top, and English more than 1000 pixels further down
    // the same guide.
    EXPECT_LT(spanish, 100);
    EXPECT_GT(browserOf(englishHelp()).verticalScrollBar()->value(), spanish + 1000);
}

TEST_F(HelpMenu, EveryChoiceLoadsThePageAgainInTheOneWindow)
{
    ui().helpAction->trigger();
    // The browser is emptied, so the guide's heading can come back only if the second trigger
    // loads the page again.
    browserOf(spanishHelp()).clear();
    ui().helpAction->trigger();
    EXPECT_TRUE(browserOf(spanishHelp()).toPlainText().contains("Vexolan: guía del operador"));
    // Two windows, one per language, both made when the fixture's accessors were first used; a
    // third would mean the trigger built a new one.
    EXPECT_EQ(helpWindowCount(), 2);
}

TEST_F(HelpMenu, ClosingHidesTheWindowUntilTheNextChoice)
{
    ui().helpAction->trigger();
    EXPECT_TRUE(spanishHelp().close());
    EXPECT_FALSE(spanishHelp().isVisible());
    // Pending deferred deletions run now, so a `deleteLater` issued on close would already have
    // removed the window before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(helpWindowCount(), 2) << "closing deletes no window";
    ui().helpAction->trigger();
    EXPECT_TRUE(spanishHelp().isVisible());
}

TEST_F(HelpMenu, HelpWindowIsASizableWindowOfTheGuidesSizeInTheCentre)
{
    const HelpWindow& window = englishHelp();
    // The window opens at the guide's size, the same size HelpPageTest gives its browser.
    EXPECT_EQ(window.size(), QSize(784, 561));
    // Unequal minimum and maximum sizes mean the operator can resize the window.
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.isWindow());
    EXPECT_FALSE(window.windowIcon().isNull());
    const QRect screen = window.screen()->availableGeometry();
    // The centre may be off by up to 2 pixels in x and y together, for the rounding of odd sizes.
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);
}

} // namespace
