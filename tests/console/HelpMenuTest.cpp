#include "StationFixture.h"
#include "console/MainWindow.h"
#include "dialogs/AboutBox.h"
#include "dialogs/HelpWindow.h"
#include "platform/ui/HelpBrowser.h"

#include <QAction>
#include <QApplication>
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
        startWith("Vox=20\r\n");
    }
    MainWindow& main() { return station(); }

    static QString page(const HelpWindow& window)
    {
        return window.browser->source().adjusted(QUrl::RemoveFragment).toString();
    }

    static int helpWindowCount()
    {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<HelpWindow*>(window) != nullptr;
        return count;
    }
};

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
        (QString(item) == "English" ? main().englishAction : main().spanishAction)->trigger();
    bool inspected = false;
    modals.whileOpen([&](QDialog& box) {
        inspected = true;
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(aboutBox->versionLabel->text(), QString::fromUtf8(c.version));
        EXPECT_EQ(aboutBox->authorLabel->text(), QString::fromUtf8(c.author));
        QStringList texts;
        bool picture = false;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            texts << label->text();
            picture = picture || !label->pixmap().isNull();
        }
        EXPECT_TRUE(texts.contains("Vexolan"));
        EXPECT_TRUE(picture) << "the program's icon";
        EXPECT_TRUE(aboutBox->okButton->isDefault());
        aboutBox->okButton->click();
    });
    log.clear();
    main().aboutAction->trigger();
    EXPECT_TRUE(inspected);
    EXPECT_EQ(log.take(), QStringList {"modal aboutBox"});
    EXPECT_EQ(aboutBox->result(), QDialog::Accepted);
}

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
    EXPECT_FALSE(spanishHelpWindow->isVisible());
    main().helpAction->trigger();
    EXPECT_TRUE(spanishHelpWindow->isVisible());
    EXPECT_FALSE(englishHelpWindow->isVisible());
    EXPECT_EQ(spanishHelpWindow->windowTitle(), "Ayuda Vexolan");

    main().englishAction->trigger();
    main().helpAction->trigger();
    EXPECT_TRUE(englishHelpWindow->isVisible());
    EXPECT_TRUE(spanishHelpWindow->isVisible()) << "the Spanish window stays beside it";
    EXPECT_EQ(englishHelpWindow->windowTitle(), "Help Vexolan");

    EXPECT_EQ(spanishHelpWindow->helpAddress, englishHelpWindow->helpAddress);
    EXPECT_EQ(page(*spanishHelpWindow), page(*englishHelpWindow));
    EXPECT_EQ(page(*englishHelpWindow), "qrc:/help/vexolan.html");
    // Each opens at its own half of the guide.
    const int spanish = spanishHelpWindow->browser->verticalScrollBar()->value();
    EXPECT_LT(spanish, 100);
    EXPECT_GT(englishHelpWindow->browser->verticalScrollBar()->value(), spanish + 1000);
}

TEST_F(HelpMenu, EveryChoiceLoadsThePageAgainInTheOneWindow)
{
    main().helpAction->trigger();
    spanishHelpWindow->browser->clear();
    main().helpAction->trigger();
    EXPECT_TRUE(spanishHelpWindow->browser->toPlainText().contains("Vexolan: guía del operador"));
    EXPECT_EQ(helpWindowCount(), 2);
}

TEST_F(HelpMenu, ClosingHidesTheWindowUntilTheNextChoice)
{
    main().helpAction->trigger();
    EXPECT_TRUE(spanishHelpWindow->close());
    EXPECT_FALSE(spanishHelpWindow->isVisible());
    ASSERT_TRUE(spanishHelpWindow);
    main().helpAction->trigger();
    EXPECT_TRUE(spanishHelpWindow->isVisible());
}

TEST_F(HelpMenu, HelpWindowIsASizableWindowOfTheGuidesSizeInTheCentre)
{
    const HelpWindow& window = *englishHelpWindow;
    EXPECT_EQ(window.size(), QSize(784, 561));
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.isWindow());
    EXPECT_FALSE(window.windowIcon().isNull());
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);
}

} // namespace
