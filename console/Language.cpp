// Language switching: the checked language item, the stored key and the caption table.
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

using Write = std::function<void(const QString&)>;

// One caption: the setter that writes it and its Spanish and English texts as UTF-8 literals.
struct CaptionRow {
    Write write;
    const char* spanish;
    const char* english;
};

// Works for any type with setText, such as the actions, labels, buttons and check boxes in the
// table. The lambda keeps the raw widget pointer, so the widget must outlive the Write;
// writeCaptions uses its rows before returning.
template <class Widget> Write textOf(Widget* widget)
{
    return [widget](const QString& text) { widget->setText(text); };
}

Write titleOf(QMenu* menu)
{
    // Menus take their caption through setTitle rather than setText, hence a separate maker.
    return [menu](const QString& text) { menu->setTitle(text); };
}

Write windowTitleOf(QWidget* window)
{
    // Windows take theirs as the window title.
    return [window](const QString& text) { window->setWindowTitle(text); };
}

} // namespace

QString MainWindow::chooseLanguageText(const QString& spanish, const QString& english) const
{
    // Only the Spanish item is read: when it is unchecked, English is returned whatever the
    // English item shows.
    return spanishAction->isChecked() ? spanish : english;
}

void MainWindow::onSpanishActionTriggered()
{
    // The choice is stored under the key "Ingles", "0" for Spanish and "1" for English, before the
    // captions are rewritten.
    settings.setValue(QStringLiteral("Ingles"), QStringLiteral("0"));
    writeCaptions(false);
}

void MainWindow::onEnglishActionTriggered()
{
    settings.setValue(QStringLiteral("Ingles"), QStringLiteral("1"));
    writeCaptions(true);
}

// The flag picks the column, true for English. The checked language item is neither read nor
// changed here, so callers must keep it and the captions in step. The table is rebuilt on each
// call, so its setters always refer to the current widgets and dialogs.
void MainWindow::writeCaptions(bool english)
{
    // Each language has its own help window; a switch names only that one.
    QWidget* helpWindow = english ? static_cast<QWidget*>(englishHelpWindow)
                                  : static_cast<QWidget*>(spanishHelpWindow);
    // Written in this order; a window that gains a caption by language adds its row here.
    const CaptionRow rows[] = {
        {titleOf(programMenu), "Vexolan", "Vexolan"},
        {titleOf(helpMenu), "Ayuda", "Help"},
        {textOf(aboutAction), "Acerca de...", "About..."},
        {textOf(helpAction), "Ayuda", "Help"},
        {titleOf(languageMenu), "Idioma", "Language"},
        {textOf(spanishAction), "Español", "Spanish"},
        {textOf(englishAction), "Inglés", "English"},
        {textOf(loadMessageActions[0]), "Cargar Mensaje Uno", "Load Message One"},
        {textOf(loadMessageActions[1]), "Cargar Mensaje Dos", "Load Message Two"},
        {textOf(loadMessageActions[2]), "Cargar Mensaje Tres", "Load Message Three"},
        {textOf(closeAction), "Cerrar", "Close"},
        {textOf(secondsLabel), "Segundos:", "Seconds:"},
        {[this](const QString& text) { secondsEdit->setToolTip(text); },
            "Introduce en segundos el tiempo para cada repetición",
            "Enter the time in seconds for each repetition"},
        {textOf(repeatCheck), "Repetir On", "Repeat On"},
        {textOf(loopRadios[2]), "  Bucle", "  Loop"},
        {textOf(loopRadios[1]), "  Bucle", "  Loop"},
        {textOf(loopRadios[0]), "  Bucle", "  Loop"},
        {[this](const QString& text) { messageFileDialogs[2].title = text; },
            "Seleccionar Mensaje Tres", "Select Message Three"},
        {[this](const QString& text) { messageFileDialogs[1].title = text; },
            "Seleccionar Mensaje Dos", "Select Message Two"},
        {[this](const QString& text) { messageFileDialogs[0].title = text; },
            "Seleccionar Mensaje Uno", "Select Message One"},
        {textOf(messageButtons[2]), "Mensaje Tres", "Message Three"},
        {textOf(messageButtons[1]), "Mensaje Dos", "Message Two"},
        {textOf(messageButtons[0]), "Mensaje Uno", "Message One"},
        {textOf(recorderAction), "Grabador", "Recorder"},
        {textOf(keyboardCheck), "Teclado", "Key"},
        {textOf(playOnlyCheck), "Solo Rep.", "Only Rep."},
        {textOf(latchCheck), "P.T.T. Fijo", "Fixed P.T.T."},
        {textOf(keyboardKeyDialog->promptLabel),
            "Click y selecciona una tecla:", "   Click and select a key:"},
        {windowTitleOf(helpWindow), "Ayuda Vexolan", "Help Vexolan"},
        {windowTitleOf(aboutBox), "Acerda de...", "About..."},
        {textOf(aboutBox->versionLabel), "Versión 5.19.03.15", "Version 5.19.03.15"},
        {textOf(aboutBox->authorLabel), "Control de PTT para estaciones de radioaficionado",
            "Push-to-talk controller for amateur-radio stations"},
        {titleOf(stayOnTopMenu), "Mantener al Frente", "Always On Top"},
        {textOf(stayOnTopAction), "Activar", "On"},
        {textOf(normalWindowAction), "Desactivar", "Off"},
        {titleOf(cueBeepsMenu), "Sonidos", "Sounds"},
        {titleOf(configurationMenu), "Configuración", "Configuration"},
        {textOf(voxDelayAction), "Retardo Vox", "Vox Delay"},
    };
    // Texts are decoded from UTF-8 so accented captions survive; with english false, the Spanish
    // item's row writes "Español".
    for (const CaptionRow& row : rows)
        row.write(QString::fromUtf8(english ? row.english : row.spanish));
}
