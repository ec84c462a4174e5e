// The main window's menu: items, shortcuts and check marks.
#include "console/MainWindow.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// Adds a menu item with an optional shortcut; the default empty key sequence leaves the item
// without one.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// Items that toggle their own check mark when chosen.
QAction* checkItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    // Qt flips the check mark of a checkable action each time it is triggered, so no handler has
    // to keep it.
    QAction* action = item(menu, caption, shortcut);
    action->setCheckable(true);
    return action;
}

// Radio items of one parent: exactly one stays checked; choosing the checked one keeps it.
void radioGroup(QObject* owner, std::initializer_list<QAction*> items, QAction* checked)
{
    // The group is a child of owner and is deleted with it; the exclusive policy unchecks the
    // other items when one is checked, and leaves a checked item checked when it is chosen again.
    auto* group = new QActionGroup(owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* action : items) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // checked must be one of items; checking it through the group sets the starting choice without
    // any operator action.
    checked->setChecked(true);
}

} // namespace

// Builds the three top-level menus in bar order, Vexolan, Modo and Ayuda, and keeps each menu and
// action in a member so the rest of the window can reach it.
void MainWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    programMenu = bar->addMenu(QStringLiteral("Vexolan"));
    configurationMenu = programMenu->addMenu(QStringLiteral("Configuración"));
    languageMenu = configurationMenu->addMenu(QStringLiteral("Idioma"));
    spanishAction = item(languageMenu, QStringLiteral("Español"));
    englishAction = item(languageMenu, QStringLiteral("Inglés"));
    // Spanish is the language checked when the menu is built.
    radioGroup(this, {spanishAction, englishAction}, spanishAction);
    audioDevicesAction = item(configurationMenu, QStringLiteral("Audio "));
    radioAudioAction = item(configurationMenu, QStringLiteral("Radio Audio"));
    voxDelayAction = item(configurationMenu, QStringLiteral("Retardo Vox"));
    externalPttAction = item(configurationMenu, QStringLiteral("PTT Externo"));
    programMenu->addSeparator();
    stayOnTopMenu = programMenu->addMenu(QStringLiteral("Mantener al Frente"));
    stayOnTopAction
        = item(stayOnTopMenu, QStringLiteral("Activar"), QKeySequence(Qt::ALT | Qt::Key_F4));
    normalWindowAction
        = item(stayOnTopMenu, QStringLiteral("Desactivar"), QKeySequence(Qt::ALT | Qt::Key_F5));
    // The window starts in the normal state, not the stay-on-top one.
    radioGroup(this, {stayOnTopAction, normalWindowAction}, normalWindowAction);
    cueBeepsMenu = programMenu->addMenu(QStringLiteral("Sonidos"));
    cueBeepsOnAction = item(cueBeepsMenu, QStringLiteral("On"), QKeySequence(Qt::ALT | Qt::Key_F7));
    cueBeepsOffAction
        = item(cueBeepsMenu, QStringLiteral("Off"), QKeySequence(Qt::ALT | Qt::Key_F8));
    // Off starts checked, and the lines below keep that choice fixed because neither item can be
    // triggered.
    radioGroup(this, {cueBeepsOnAction, cueBeepsOffAction}, cueBeepsOffAction);
    // Never shown and never chosen, shortcuts included.
    cueBeepsMenu->menuAction()->setVisible(false);
    cueBeepsMenu->setEnabled(false);
    for (QAction* hidden : {cueBeepsOnAction, cueBeepsOffAction}) {
        hidden->setEnabled(false);
        // Qt::WidgetShortcut confines each shortcut to the focus of the widget the action belongs
        // to, which is narrower than the default window-wide context.
        hidden->setShortcutContext(Qt::WidgetShortcut);
    }
    programMenu->addSeparator();
    recorderAction
        = item(programMenu, QStringLiteral("Grabador"), QKeySequence(Qt::CTRL | Qt::Key_G));
    // The array index is the message slot, 0 for Mensaje Uno through 2 for Mensaje Tres, with
    // shortcuts Alt+F1 to Alt+F3 in the same order.
    loadMessageActions[0] = item(
        programMenu, QStringLiteral("Cargar Mensaje Uno"), QKeySequence(Qt::ALT | Qt::Key_F1));
    loadMessageActions[1] = item(
        programMenu, QStringLiteral("Cargar Mensaje Dos"), QKeySequence(Qt::ALT | Qt::Key_F2));
    loadMessageActions[2] = item(
        programMenu, QStringLiteral("Cargar Mensaje Tres"), QKeySequence(Qt::ALT | Qt::Key_F3));
    programMenu->addSeparator();
    closeAction = item(programMenu, QStringLiteral("Cerrar"), QKeySequence(Qt::CTRL | Qt::Key_C));

    modeMenu = bar->addMenu(QStringLiteral("Modo"));
    cwMenu = modeMenu->addMenu(QStringLiteral("CW"));
    // CW and Roger Beep are on/off switches, so each of their submenus holds one checkable item
    // rather than a radio pair.
    cwModeAction = checkItem(cwMenu, QStringLiteral("On/Off"), QKeySequence(Qt::CTRL | Qt::Key_W));
    cwToneAction = item(cwMenu, QStringLiteral("Tone Hz"), QKeySequence(Qt::CTRL | Qt::Key_T));
    rogerBeepMenu = modeMenu->addMenu(QStringLiteral("Roger Beep"));
    rogerBeepAction
        = checkItem(rogerBeepMenu, QStringLiteral("On/Off"), QKeySequence(Qt::CTRL | Qt::Key_B));

    helpMenu = bar->addMenu(QStringLiteral("Ayuda"));
    aboutAction
        = item(helpMenu, QStringLiteral("Acerca de..."), QKeySequence(Qt::ALT | Qt::Key_F11));
    hotKeysAction = item(helpMenu, QStringLiteral("HotKeys"), QKeySequence(Qt::ALT | Qt::Key_F6));
    helpAction = item(helpMenu, QStringLiteral("Ayuda"), QKeySequence(Qt::ALT | Qt::Key_F12));
}
