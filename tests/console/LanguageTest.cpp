#include "StationFixture.h"
#include "console/MainWindow.h"
#include "dialogs/AboutBox.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/KeyboardKeyDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

class Language : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startWith("Vox=20\r\n");
    }
    MainWindow& main() { return station(); }
};

TEST_F(Language, EnglishRewritesTheCaptionTableAndStoresTheKey)
{
    main().englishAction->trigger();
    EXPECT_TRUE(main().englishAction->isChecked());
    EXPECT_FALSE(main().spanishAction->isChecked());
    EXPECT_EQ(main().settings.value("Ingles"), "1");
    EXPECT_EQ(main().helpMenu->title(), "Help");
    EXPECT_EQ(main().configurationMenu->title(), "Configuration");
    EXPECT_EQ(main().messageButtons[0]->text(), "Message One");
    EXPECT_EQ(main().latchCheck->text(), "Fixed P.T.T.");
    EXPECT_EQ(main().loopRadios[1]->text(), "  Loop");
    EXPECT_EQ(main().secondsEdit->toolTip(), "Enter the time in seconds for each repetition");
    EXPECT_EQ(main().messageFileDialogs[2].title, "Select Message Three");
    EXPECT_EQ(main().stayOnTopAction->text(), "On");
    EXPECT_EQ(keyboardKeyDialog->promptLabel->text(), "   Click and select a key:");
    EXPECT_EQ(aboutBox->windowTitle(), "About...");
    EXPECT_EQ(aboutBox->versionLabel->text(), "Version 5.19.03.15");
    EXPECT_EQ(englishHelpWindow->windowTitle(), "Help Vexolan");
    EXPECT_EQ(spanishHelpWindow->windowTitle(), "Ayuda Vexolan");
    // Left alone in both languages.
    EXPECT_EQ(main().audioDevicesAction->text(), "Audio ");
    EXPECT_EQ(main().externalPttAction->text(), "PTT Externo");
    EXPECT_EQ(main().windowTitle(), "Vexolan (Varden Edition)");
}

TEST_F(Language, SpanishSwitchChangesTheTwoFormTexts)
{
    EXPECT_EQ(aboutBox->windowTitle(), "Acerca de...");
    EXPECT_EQ(keyboardKeyDialog->promptLabel->text(), "Click y Selecciona una tecla:");
    main().englishAction->trigger();
    main().spanishAction->trigger();
    EXPECT_EQ(main().settings.value("Ingles"), "0");
    EXPECT_EQ(aboutBox->windowTitle(), "Acerda de...");
    EXPECT_EQ(keyboardKeyDialog->promptLabel->text(), "Click y selecciona una tecla:");
    EXPECT_EQ(spanishHelpWindow->windowTitle(), "Ayuda Vexolan");
    EXPECT_EQ(main().messageButtons[0]->text(), "Mensaje Uno");
    EXPECT_EQ(main().voxDelayAction->text(), "Retardo Vox");
}

TEST_F(Language, ChoosingTheCheckedItemKeepsItChecked)
{
    main().spanishAction->trigger();
    EXPECT_TRUE(main().spanishAction->isChecked());
    EXPECT_FALSE(main().englishAction->isChecked());
    EXPECT_EQ(main().settings.value("Ingles"), "0");
}

TEST_F(Language, CancelledCloseStillStoresTheChoice)
{
    main().englishAction->trigger();
    boxes.answerNext(platform::ButtonCancel);
    main().close();
    EXPECT_TRUE(readFile("Config.cfg").startsWith("Vox=20\r\nIngles=1\r\n"));
}

} // namespace
