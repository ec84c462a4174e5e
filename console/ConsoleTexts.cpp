/*
 * Sets every caption of the main window in one language by walking a table of rows, each pairing a
 * setter with a bilingual text. textOf and titleOf wrap a control's setText or a menu's setTitle
 * into the same Write callable, so actions, labels, buttons, menus and a tool tip all go through
 * one loop. The table is rebuilt on each call from the pointers currently held in ui and menu, so
 * both must be built before this runs and every pointer in the table must be set.
 */
#include "console/ConsoleTexts.h"

#include "console/ConsoleControls.h"
#include "console/ConsoleMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace ConsoleTexts {
namespace {

using Write = std::function<void(const QString&)>;

// One row of the table: where the text goes, and its Spanish and English forms.
struct CaptionRow {
    Write write;
    BilingualText text;
};

// Fits any type with setText(QString), such as actions, labels, buttons, check boxes and radio
// buttons. The pointer is captured by value, so the row reaches the control only while the call
// lasts.
template <class Widget> Write textOf(Widget* widget)
{
    return [widget](const QString& text) { widget->setText(text); };
}

// Menus take their caption through setTitle rather than setText, so they need their own wrapper.
Write titleOf(QMenu* menu)
{
    return [menu](const QString& text) { menu->setTitle(text); };
}

} // namespace

// Some members of ConsoleMenu have no row here, such as audioDevicesAction, cueBeepsOnAction,
// cwModeAction, rogerBeepAction and hotKeysAction, so this call does not set their text.
void writeCaptions(ConsoleControls& ui, ConsoleMenu& menu, Language language)
{
    // Written in this order.
    const CaptionRow rows[] = {
        {titleOf(menu.programMenu), {"Vexolan", "Vexolan"}},
        {titleOf(menu.helpMenu), {"Ayuda", "Help"}},
        {textOf(menu.aboutAction), {"Acerca de...", "About..."}},
        {textOf(menu.helpAction), {"Ayuda", "Help"}},
        {titleOf(menu.languageMenu), {"Idioma", "Language"}},
        {textOf(menu.spanishAction), {"Español", "Spanish"}},
        {textOf(menu.englishAction), {"Inglés", "English"}},
        {textOf(menu.loadMessageActions[0]), {"Cargar Mensaje Uno", "Load Message One"}},
        {textOf(menu.loadMessageActions[1]), {"Cargar Mensaje Dos", "Load Message Two"}},
        {textOf(menu.loadMessageActions[2]), {"Cargar Mensaje Tres", "Load Message Three"}},
        {textOf(menu.closeAction), {"Cerrar", "Close"}},
        {textOf(ui.secondsLabel), {"Segundos:", "Seconds:"}},
        {[&ui](const QString& text) { ui.secondsEdit->setToolTip(text); },
            {"Introduce en segundos el tiempo para cada repetición",
                "Enter the time in seconds for each repetition"}},
        {textOf(ui.repeatCheck), {"Repetir On", "Repeat On"}},
        {textOf(ui.loopRadios[2]), {"  Bucle", "  Loop"}},
        {textOf(ui.loopRadios[1]), {"  Bucle", "  Loop"}},
        {textOf(ui.loopRadios[0]), {"  Bucle", "  Loop"}},
        {textOf(ui.messageButtons[2]), messageCaption[2]},
        {textOf(ui.messageButtons[1]), messageCaption[1]},
        {textOf(ui.messageButtons[0]), messageCaption[0]},
        {textOf(menu.recorderAction), {"Grabador", "Recorder"}},
        {textOf(ui.keyboardCheck), {"Teclado", "Key"}},
        {textOf(ui.playOnlyCheck), {"Solo Rep.", "Only Rep."}},
        {textOf(ui.latchCheck), {"P.T.T. Fijo", "Fixed P.T.T."}},
        {titleOf(menu.stayOnTopMenu), {"Mantener al Frente", "Always On Top"}},
        {textOf(menu.stayOnTopAction), {"Activar", "On"}},
        {textOf(menu.normalWindowAction), {"Desactivar", "Off"}},
        {titleOf(menu.cueBeepsMenu), {"Sonidos", "Sounds"}},
        {titleOf(menu.configurationMenu), {"Configuración", "Configuration"}},
        {textOf(menu.voxDelayAction), {"Retardo Vox", "Vox Delay"}},
    };
    // textIn picks the row's text for the language. For example, with English chosen, the
    // messageButtons[0] row writes "Message One" from messageCaption[0], the same pair the header
    // keeps.
    for (const CaptionRow& row : rows)
        row.write(textIn(language, row.text));
}

} // namespace ConsoleTexts
