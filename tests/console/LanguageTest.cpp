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
#include <functional>

namespace {

// Reads the text that one row of the caption table writes; `english` picks the help window.
using Read = std::function<QString(MainWindow&, bool english)>;

struct CaptionRow {
    int number;
    Read read;
    const char* spanish;
    const char* english;
};

template <class Widget> Read textOf(Widget* MainWindow::*member)
{
    return [member](MainWindow& main, bool) { return (main.*member)->text(); };
}

Read titleOf(QMenu* MainWindow::*member)
{
    return [member](MainWindow& main, bool) { return (main.*member)->title(); };
}

template <class Widget, std::size_t size>
Read textOf(std::array<Widget*, size> MainWindow::*member, int index)
{
    return [member, index](MainWindow& main, bool) { return (main.*member)[index]->text(); };
}

Read dialogTitle(int index)
{
    return [index](MainWindow& main, bool) { return main.messageFileDialogs[index].title; };
}

Read fixed(std::function<QString()> read)
{
    return [read](MainWindow&, bool) { return read(); };
}

// The caption table, rows 1 to 38.
const std::vector<CaptionRow>& captionTable()
{
    static const std::vector<CaptionRow> rows {
        {1, titleOf(&MainWindow::programMenu), "Vexolan", "Vexolan"},
        {2, titleOf(&MainWindow::helpMenu), "Ayuda", "Help"},
        {3, textOf(&MainWindow::aboutAction), "Acerca de...", "About..."},
        {4, textOf(&MainWindow::helpAction), "Ayuda", "Help"},
        {5, titleOf(&MainWindow::languageMenu), "Idioma", "Language"},
        {6, textOf(&MainWindow::spanishAction), "Español", "Spanish"},
        {7, textOf(&MainWindow::englishAction), "Inglés", "English"},
        {8, textOf(&MainWindow::loadMessageActions, 0), "Cargar Mensaje Uno", "Load Message One"},
        {9, textOf(&MainWindow::loadMessageActions, 1), "Cargar Mensaje Dos", "Load Message Two"},
        {10, textOf(&MainWindow::loadMessageActions, 2), "Cargar Mensaje Tres",
            "Load Message Three"},
        {11, textOf(&MainWindow::closeAction), "Cerrar", "Close"},
        {12, textOf(&MainWindow::secondsLabel), "Segundos:", "Seconds:"},
        {13, [](MainWindow& main, bool) { return main.secondsEdit->toolTip(); },
            "Introduce en segundos el tiempo para cada repetición",
            "Enter the time in seconds for each repetition"},
        {14, textOf(&MainWindow::repeatCheck), "Repetir On", "Repeat On"},
        {15, textOf(&MainWindow::loopRadios, 2), "  Bucle", "  Loop"},
        {16, textOf(&MainWindow::loopRadios, 1), "  Bucle", "  Loop"},
        {17, textOf(&MainWindow::loopRadios, 0), "  Bucle", "  Loop"},
        {18, dialogTitle(2), "Seleccionar Mensaje Tres", "Select Message Three"},
        {19, dialogTitle(1), "Seleccionar Mensaje Dos", "Select Message Two"},
        {20, dialogTitle(0), "Seleccionar Mensaje Uno", "Select Message One"},
        {21, textOf(&MainWindow::messageButtons, 2), "Mensaje Tres", "Message Three"},
        {22, textOf(&MainWindow::messageButtons, 1), "Mensaje Dos", "Message Two"},
        {23, textOf(&MainWindow::messageButtons, 0), "Mensaje Uno", "Message One"},
        {24, textOf(&MainWindow::recorderAction), "Grabador", "Recorder"},
        {25, textOf(&MainWindow::keyboardCheck), "Teclado", "Key"},
        {26, textOf(&MainWindow::playOnlyCheck), "Solo Rep.", "Only Rep."},
        {27, textOf(&MainWindow::latchCheck), "P.T.T. Fijo", "Fixed P.T.T."},
        {28, fixed([] { return keyboardKeyDialog->promptLabel->text(); }),
            "Click y selecciona una tecla:", "   Click and select a key:"},
        {29,
            [](MainWindow&, bool english) {
                return (english ? englishHelpWindow : spanishHelpWindow)->windowTitle();
            },
            "Ayuda Vexolan", "Help Vexolan"},
        {30, fixed([] { return aboutBox->windowTitle(); }), "Acerda de...", "About..."},
        {31, fixed([] { return aboutBox->versionLabel->text(); }), "Versión 5.19.03.15",
            "Version 5.19.03.15"},
        {32, fixed([] { return aboutBox->authorLabel->text(); }),
            "Control de PTT para estaciones de radioaficionado",
            "Push-to-talk controller for amateur-radio stations"},
        {33, titleOf(&MainWindow::stayOnTopMenu), "Mantener al Frente", "Always On Top"},
        {34, textOf(&MainWindow::stayOnTopAction), "Activar", "On"},
        {35, textOf(&MainWindow::normalWindowAction), "Desactivar", "Off"},
        {36, titleOf(&MainWindow::cueBeepsMenu), "Sonidos", "Sounds"},
        {37, titleOf(&MainWindow::configurationMenu), "Configuración", "Configuration"},
        {38, textOf(&MainWindow::voxDelayAction), "Retardo Vox", "Vox Delay"},
    };
    return rows;
}

class Language : public StationFixture {
protected:
    MainWindow& main() { return station(); }

    void expectColumn(bool english)
    {
        for (const CaptionRow& row : captionTable()) {
            EXPECT_EQ(
                row.read(main(), english), QString::fromUtf8(english ? row.english : row.spanish))
                << "row " << row.number;
        }
    }
};

TEST_F(Language, EachSwitchWritesItsColumnOfTheTableAndStoresTheKey)
{
    startWith("Vox=20\r\n");
    ASSERT_EQ(captionTable().size(), 38u);
    main().englishAction->trigger();
    EXPECT_TRUE(main().englishAction->isChecked());
    EXPECT_FALSE(main().spanishAction->isChecked());
    EXPECT_EQ(main().settings.value("Ingles"), "1");
    expectColumn(true);

    main().spanishAction->trigger();
    EXPECT_TRUE(main().spanishAction->isChecked());
    EXPECT_FALSE(main().englishAction->isChecked());
    EXPECT_EQ(main().settings.value("Ingles"), "0");
    expectColumn(false);
    // Each switch names only the help window of its language.
    EXPECT_EQ(englishHelpWindow->windowTitle(), "Help Vexolan");
    // Left alone in both languages.
    EXPECT_EQ(main().audioDevicesAction->text(), "Audio ");
    EXPECT_EQ(main().externalPttAction->text(), "PTT Externo");
    EXPECT_EQ(main().windowTitle(), "Vexolan (Varden Edition)");
}

TEST_F(Language, StoredEnglishWritesTheEnglishColumnAtTheDeferredStartWithoutTheKey)
{
    startWith("ingles=1\r\n");
    EXPECT_EQ(main().helpMenu->title(), "Ayuda") << "only at the deferred start";
    clock.advance(800);
    EXPECT_TRUE(main().englishAction->isChecked());
    expectColumn(true);
    EXPECT_EQ(main().settings.lines().first(), "ingles=1");
}

TEST_F(Language, FormTextsOfTheKeyChooserAndAboutBoxStandUntilTheFirstSpanishSwitch)
{
    startWith("Ingles=0\r\n");
    clock.advance(800);
    EXPECT_EQ(aboutBox->windowTitle(), "Acerca de...");
    EXPECT_EQ(keyboardKeyDialog->promptLabel->text(), "Click y Selecciona una tecla:");
    main().spanishAction->trigger();
    EXPECT_EQ(aboutBox->windowTitle(), "Acerda de...");
    EXPECT_EQ(keyboardKeyDialog->promptLabel->text(), "Click y selecciona una tecla:");
}

TEST_F(Language, ChoosingTheCheckedItemRunsItsHandlerAgain)
{
    startWith("Vox=20\r\n");
    for (QAction* item : {main().spanishAction, main().englishAction}) {
        item->trigger();
        main().settings.setValue("Ingles", "x");
        main().secondsLabel->setText("?");
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(main().settings.value("Ingles"), item == main().englishAction ? "1" : "0");
        EXPECT_EQ(
            main().secondsLabel->text(), item == main().englishAction ? "Seconds:" : "Segundos:");
    }
}

TEST_F(Language, SwitchGivesALoadedMessageItsDefaultCaptionAndKeepsTheFileName)
{
    startWith("Vox=20\r\n");
    fileDialogs.chooseNext("/tmp/cq.mp3");
    main().loadMessageActions[0]->trigger();
    ASSERT_EQ(main().messageButtons[0]->text(), "cq");
    main().englishAction->trigger();
    EXPECT_EQ(main().messageButtons[0]->text(), "Message One");
    EXPECT_EQ(main().messageButtons[0]->toolTip(), "cq");
}

TEST_F(Language, CancelAtTheEnglishExitQuestionStillStoresTheChoice)
{
    startWith("Vox=20\r\n");
    main().englishAction->trigger();
    boxes.answerNext(platform::ButtonCancel);
    log.clear();
    main().close();
    EXPECT_EQ(log.take().value(0), "box Confirmation: Are you sure close the program?");
    EXPECT_TRUE(readFile("Config.cfg").startsWith("Vox=20\r\nIngles=1\r\n"));
}

} // namespace
