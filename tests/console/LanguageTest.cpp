/*
 * Checks that switching the console between Spanish and English rewrites every caption in a
 * numbered table, sets the two language items' check marks and stores the "Ingles" setting as "1"
 * or "0". Each table row pairs a reader with the Spanish and English text expected. The reader
 * comes from small factories that take a member pointer to a control, an index into a control
 * array, a message slot's dialog title, or a top-level window found by name. expectColumn runs
 * every reader against one column. The other tests cover a stored choice applied only after the
 * deferred start, form texts that change only on a Spanish switch, re-choosing the checked item,
 * loaded message captions, and storing the choice when closing is cancelled.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "dialogs/HelpWindow.h"
#include "station/Station.h"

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
using Read = std::function<QString(FakeStation&, bool english)>;

// One row of the caption table: number only labels a failing comparison, read yields the text now
// on screen, and spanish and english are UTF-8 literals compared through QString::fromUtf8.
struct CaptionRow {
    int number;
    Read read;
    const char* spanish;
    const char* english;
};

// Builds a reader for a control held as a pointer member of the fixture's controls. The language
// flag is ignored because the same control holds whichever language is current. Controls and
// Widget are deduced from the member pointer, so any widget with text() fits, such as
// &ConsoleView::secondsLabel.
template <class Controls, class Widget> Read textOf(Widget* Controls::*member)
{
    return [member](FakeStation& program, bool) { return (program.ui().*member)->text(); };
}

// Menus show their caption through title(), not text(), so they get a reader of their own.
Read titleOf(QMenu* ConsoleMenu::*member)
{
    return [member](FakeStation& program, bool) { return (program.ui().*member)->title(); };
}

// Overload for arrays of controls, such as the three load-message actions. index picks one element
// and must be below size.
template <class Controls, class Widget, std::size_t size>
Read textOf(std::array<Widget*, size> Controls::*member, int index)
{
    return [member, index](
               FakeStation& program, bool) { return (program.ui().*member)[index]->text(); };
}

// Reads the title that the message deck keeps for the file dialog of a slot, where index 0 is
// message one.
Read dialogTitle(int index)
{
    return [index](FakeStation& program, bool) {
        return program.station().messages().dialogTitle(index);
    };
}

// Finds a top-level widget by its object name, for windows that are not among the main window's
// controls.
QString windowTitle(const char* window)
{
    return topLevelWindow<QWidget>(window).windowTitle();
}

// The label is looked up under its object name inside that window, and the result is used without
// a check, so both names must exist.
QString labelText(const char* window, const char* label)
{
    return topLevelWindow<QWidget>(window).findChild<QLabel*>(QLatin1String(label))->text();
}

// Wraps a reader that needs neither the fixture nor the language flag, used for the key chooser
// and the about box.
Read fixed(std::function<QString()> read)
{
    return [read](FakeStation&, bool) { return read(); };
}

// The caption table, rows 1 to 38.
const std::vector<CaptionRow>& captionTable()
{
    // Built once, on first use, as a function-local static. The readers capture only member
    // pointers, indices and window names, never a fixture, so every test can reuse them.
    static const std::vector<CaptionRow> rows {
        {1, titleOf(&ConsoleView::programMenu), "Vexolan", "Vexolan"},
        {2, titleOf(&ConsoleView::helpMenu), "Ayuda", "Help"},
        {3, textOf(&ConsoleView::aboutAction), "Acerca de...", "About..."},
        {4, textOf(&ConsoleView::helpAction), "Ayuda", "Help"},
        {5, titleOf(&ConsoleView::languageMenu), "Idioma", "Language"},
        {6, textOf(&ConsoleView::spanishAction), "Español", "Spanish"},
        {7, textOf(&ConsoleView::englishAction), "Inglés", "English"},
        {8, textOf(&ConsoleView::loadMessageActions, 0), "Cargar Mensaje Uno", "Load Message One"},
        {9, textOf(&ConsoleView::loadMessageActions, 1), "Cargar Mensaje Dos", "Load Message Two"},
        {10, textOf(&ConsoleView::loadMessageActions, 2), "Cargar Mensaje Tres",
            "Load Message Three"},
        {11, textOf(&ConsoleView::closeAction), "Cerrar", "Close"},
        {12, textOf(&ConsoleView::secondsLabel), "Segundos:", "Seconds:"},
        {13, [](FakeStation& program, bool) { return program.ui().secondsEdit->toolTip(); },
            "Introduce en segundos el tiempo para cada repetición",
            "Enter the time in seconds for each repetition"},
        {14, textOf(&ConsoleView::repeatCheck), "Repetir On", "Repeat On"},
        {15, textOf(&ConsoleView::loopRadios, 2), "  Bucle", "  Loop"},
        {16, textOf(&ConsoleView::loopRadios, 1), "  Bucle", "  Loop"},
        {17, textOf(&ConsoleView::loopRadios, 0), "  Bucle", "  Loop"},
        {18, dialogTitle(2), "Seleccionar Mensaje Tres", "Select Message Three"},
        {19, dialogTitle(1), "Seleccionar Mensaje Dos", "Select Message Two"},
        {20, dialogTitle(0), "Seleccionar Mensaje Uno", "Select Message One"},
        {21, textOf(&ConsoleView::messageButtons, 2), "Mensaje Tres", "Message Three"},
        {22, textOf(&ConsoleView::messageButtons, 1), "Mensaje Dos", "Message Two"},
        {23, textOf(&ConsoleView::messageButtons, 0), "Mensaje Uno", "Message One"},
        {24, textOf(&ConsoleView::recorderAction), "Grabador", "Recorder"},
        {25, textOf(&ConsoleView::keyboardCheck), "Teclado", "Key"},
        {26, textOf(&ConsoleView::playOnlyCheck), "Solo Rep.", "Only Rep."},
        {27, textOf(&ConsoleView::latchCheck), "P.T.T. Fijo", "Fixed P.T.T."},
        {28, fixed([] { return labelText("keyboardKeyDialog", "promptLabel"); }),
            "Click y selecciona una tecla:", "   Click and select a key:"},
        {29,
            [](FakeStation& program, bool english) {
                // Row 29 is the only reader that uses the flag. The fixture holds one help window
                // per language, and the row reads the one for the column being compared.
                return program.windows->help(english).windowTitle();
            },
            "Ayuda Vexolan", "Help Vexolan"},
        {30, fixed([] { return windowTitle("aboutBox"); }), "Acerda de...", "About..."},
        {31, fixed([] { return labelText("aboutBox", "versionLabel"); }), "Versión 5.19.03.15",
            "Version 5.19.03.15"},
        {32, fixed([] { return labelText("aboutBox", "authorLabel"); }),
            "Control de PTT para estaciones de radioaficionado",
            "Push-to-talk controller for amateur-radio stations"},
        {33, titleOf(&ConsoleView::stayOnTopMenu), "Mantener al Frente", "Always On Top"},
        {34, textOf(&ConsoleView::stayOnTopAction), "Activar", "On"},
        {35, textOf(&ConsoleView::normalWindowAction), "Desactivar", "Off"},
        {36, titleOf(&ConsoleView::cueBeepsMenu), "Sonidos", "Sounds"},
        {37, titleOf(&ConsoleView::configurationMenu), "Configuración", "Configuration"},
        {38, textOf(&ConsoleView::voxDelayAction), "Retardo Vox", "Vox Delay"},
    };
    return rows;
}

class Language : public StationFixture {
protected:
    // Reads one key from the settings store behind the station, to see what a language switch
    // wrote.
    QString storedValue(const char* name) const
    {
        return station().settings().store().value(QLatin1String(name));
    }

    // Compares every row against one column. EXPECT_EQ does not stop the loop, so one run reports
    // every wrong caption, each tagged with its row number.
    void expectColumn(bool english)
    {
        for (const CaptionRow& row : captionTable()) {
            EXPECT_EQ(
                row.read(*this, english), QString::fromUtf8(english ? row.english : row.spanish))
                << "row " << row.number;
        }
    }
};

TEST_F(Language, EachSwitchWritesItsColumnOfTheTableAndStoresTheKey)
{
    // The seeded config holds no language key, so the first switch has to add it.
    startWith("Vox=20\r\n");
    // Fails at once if a row was dropped from or added to the table.
    ASSERT_EQ(captionTable().size(), 38u);
    ui().englishAction->trigger();
    EXPECT_TRUE(ui().englishAction->isChecked());
    EXPECT_FALSE(ui().spanishAction->isChecked());
    // English is stored as "1" under the capitalised key "Ingles".
    EXPECT_EQ(storedValue("Ingles"), "1");
    expectColumn(true);

    ui().spanishAction->trigger();
    EXPECT_TRUE(ui().spanishAction->isChecked());
    EXPECT_FALSE(ui().englishAction->isChecked());
    EXPECT_EQ(storedValue("Ingles"), "0");
    // Switching back rewrites the key to "0" and every caption to the Spanish column.
    expectColumn(false);
    // Each switch names only the help window of its language.
    EXPECT_EQ(windows->help(true).windowTitle(), "Help Vexolan");
    // Left alone in both languages.
    EXPECT_EQ(ui().audioDevicesAction->text(), "Audio ");
    EXPECT_EQ(ui().externalPttAction->text(), "PTT Externo");
    // The main window's title is the same fixed caption in both languages.
    EXPECT_EQ(window().windowTitle(), "Vexolan (Varden Edition)");
}

TEST_F(Language, StoredEnglishWritesTheEnglishColumnAtTheDeferredStartWithoutTheKey)
{
    // The stored key is lower case here and is still taken as English.
    startWith("ingles=1\r\n");
    // Right after start the Spanish captions still stand.
    EXPECT_EQ(ui().helpMenu->title(), "Ayuda") << "only at the deferred start";
    // 800 ms on the fake clock is enough for the deferred start to apply the stored language.
    clock.advance(800);
    EXPECT_TRUE(ui().englishAction->isChecked());
    expectColumn(true);
    // The first stored line stays exactly "ingles=1": applying a stored choice at start writes no
    // key of its own, unlike a switch from the menu.
    EXPECT_EQ(station().settings().store().lines().first(), "ingles=1");
}

TEST_F(Language, FormTextsOfTheKeyChooserAndAboutBoxStandUntilTheFirstSpanishSwitch)
{
    startWith("Ingles=0\r\n");
    clock.advance(800);
    // Before any switch the two forms show their own texts, which differ from the Spanish column
    // of rows 28 and 30. Only triggering the Spanish item writes the table's values.
    EXPECT_EQ(windowTitle("aboutBox"), "Acerca de...");
    EXPECT_EQ(labelText("keyboardKeyDialog", "promptLabel"), "Click y Selecciona una tecla:");
    ui().spanishAction->trigger();
    EXPECT_EQ(windowTitle("aboutBox"), "Acerda de...");
    EXPECT_EQ(labelText("keyboardKeyDialog", "promptLabel"), "Click y selecciona una tecla:");
}

TEST_F(Language, ChoosingTheCheckedItemRunsItsHandlerAgain)
{
    startWith("Vox=20\r\n");
    // Runs once per language item, each time triggering it while it is already checked.
    for (QAction* item : {ui().spanishAction, ui().englishAction}) {
        item->trigger();
        // Spoils the stored key and one caption, so the second trigger on the checked item passes
        // only if its handler writes both again.
        station().settings().store().setValue("Ingles", "x");
        ui().secondsLabel->setText("?");
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(storedValue("Ingles"), item == ui().englishAction ? "1" : "0");
        EXPECT_EQ(ui().secondsLabel->text(), item == ui().englishAction ? "Seconds:" : "Segundos:");
    }
}

TEST_F(Language, SwitchGivesALoadedMessageItsDefaultCaptionAndKeepsTheFileName)
{
    startWith("Vox=20\r\n");
    fileDialogs.chooseNext("/tmp/cq.mp3");
    ui().loadMessageActions[0]->trigger();
    // A short file name becomes the button caption without its extension.
    ASSERT_EQ(ui().messageButtons[0]->text(), "cq");
    ui().englishAction->trigger();
    // After the switch the button shows the default caption of the new language, while the tooltip
    // keeps the file name.
    EXPECT_EQ(ui().messageButtons[0]->text(), "Message One");
    EXPECT_EQ(ui().messageButtons[0]->toolTip(), "cq");
}

TEST_F(Language, CancelAtTheEnglishExitQuestionStillStoresTheChoice)
{
    startWith("Vox=20\r\n");
    ui().englishAction->trigger();
    // Answers Cancel to the confirmation box that closing shows in English.
    boxes.answerNext(platform::ButtonCancel);
    log.clear();
    window().close();
    // value(0) gives a default QString when nothing was logged, so an empty log fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(log.take().value(0), "box Confirmation: Are you sure close the program?");
    // Although closing was cancelled, the config file on disk already holds the English key,
    // written after the seeded line.
    EXPECT_TRUE(readFile("Config.cfg").startsWith("Vox=20\r\nIngles=1\r\n"));
}

} // namespace
