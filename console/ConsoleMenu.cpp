/*
 * Builds the window's menu bar with three top menus: program, mode and help. Every submenu and
 * item is stored in a ConsoleMenu member and given an object name. Items that must exclude each
 * other are joined in window-owned action groups with one starting choice, and the sound-cue
 * submenu is built but kept hidden and disabled. Shortcuts are set here, but nothing is connected;
 * Bindings later turns each triggered item into a station call or a window signal.
 */
#include "console/ConsoleMenu.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The new submenu is owned by its parent menu.
QMenu* menu(QMenu* parent, const QString& caption, const char* name)
{
    QMenu* added = parent->addMenu(caption);
    added->setObjectName(QLatin1String(name));
    return added;
}

// An empty shortcut leaves the item with no key sequence.
QAction* item(QMenu* menu, const QString& caption, const QString& name,
    const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

// String-literal form; the name is taken as Latin-1.
QAction* item(
    QMenu* menu, const QString& caption, const char* name, const QKeySequence& shortcut = {})
{
    return item(menu, caption, QLatin1String(name), shortcut);
}

// Items that toggle their own check mark when chosen.
QAction* checkItem(
    QMenu* menu, const QString& caption, const char* name, const QKeySequence& shortcut = {})
{
    // Qt flips a checkable item's mark on every trigger, before any handler connected to it runs.
    QAction* action = item(menu, caption, name, shortcut);
    action->setCheckable(true);
    return action;
}

// Radio items of one parent: exactly one stays checked; choosing the checked one keeps it.
void radioGroup(QObject* owner, std::initializer_list<QAction*> items, QAction* checked)
{
    // The group is owned by the window. With the Exclusive policy, choosing the checked item again
    // leaves it checked.
    auto* group = new QActionGroup(owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* action : items) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // The starting choice is set after grouping, so exactly one item of the group begins checked.
    checked->setChecked(true);
}

} // namespace

void ConsoleMenu::build(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    // Top-level menus come from the bar itself, so they are named here rather than through menu().
    programMenu = bar->addMenu(QStringLiteral("Vexolan"));
    programMenu->setObjectName(QStringLiteral("programMenu"));
    configurationMenu = menu(programMenu, QStringLiteral("Configuración"), "configurationMenu");
    languageMenu = menu(configurationMenu, QStringLiteral("Idioma"), "languageMenu");
    spanishAction = item(languageMenu, QStringLiteral("Español"), "spanishAction");
    englishAction = item(languageMenu, QStringLiteral("Inglés"), "englishAction");
    // Spanish is the starting language choice.
    radioGroup(&window, {spanishAction, englishAction}, spanishAction);
    audioDevicesAction = item(configurationMenu, QStringLiteral("Audio "), "audioDevicesAction");
    radioAudioAction = item(configurationMenu, QStringLiteral("Radio Audio"), "radioAudioAction");
    voxDelayAction = item(configurationMenu, QStringLiteral("Retardo Vox"), "voxDelayAction");
    externalPttAction = item(configurationMenu, QStringLiteral("PTT Externo"), "externalPttAction");
    programMenu->addSeparator();
    stayOnTopMenu = menu(programMenu, QStringLiteral("Mantener al Frente"), "stayOnTopMenu");
    stayOnTopAction = item(stayOnTopMenu, QStringLiteral("Activar"), "stayOnTopAction",
        QKeySequence(Qt::ALT | Qt::Key_F4));
    normalWindowAction = item(stayOnTopMenu, QStringLiteral("Desactivar"), "normalWindowAction",
        QKeySequence(Qt::ALT | Qt::Key_F5));
    // Normal window, not stay-on-top, is the starting choice.
    radioGroup(&window, {stayOnTopAction, normalWindowAction}, normalWindowAction);
    cueBeepsMenu = menu(programMenu, QStringLiteral("Sonidos"), "cueBeepsMenu");
    cueBeepsOnAction = item(cueBeepsMenu, QStringLiteral("On"), "cueBeepsOnAction",
        QKeySequence(Qt::ALT | Qt::Key_F7));
    cueBeepsOffAction = item(cueBeepsMenu, QStringLiteral("Off"), "cueBeepsOffAction",
        QKeySequence(Qt::ALT | Qt::Key_F8));
    radioGroup(&window, {cueBeepsOnAction, cueBeepsOffAction}, cueBeepsOffAction);
    // Never shown and never chosen, shortcuts included.
    cueBeepsMenu->menuAction()->setVisible(false);
    // Disabling the submenu also keeps its items from being chosen through it.
    cueBeepsMenu->setEnabled(false);
    for (QAction* hidden : {cueBeepsOnAction, cueBeepsOffAction}) {
        hidden->setEnabled(false);
        // With widget context, a shortcut fires only while the action's own widget has focus, so
        // Alt+F7 and Alt+F8 do not act across the window.
        hidden->setShortcutContext(Qt::WidgetShortcut);
    }
    programMenu->addSeparator();
    recorderAction = item(programMenu, QStringLiteral("Grabador"), "recorderAction",
        QKeySequence(Qt::CTRL | Qt::Key_G));
    const std::array<const char*, 3> loadCaptions {
        "Cargar Mensaje Uno", "Cargar Mensaje Dos", "Cargar Mensaje Tres"};
    // Key_F1 plus the slot gives Alt+F1, Alt+F2 and Alt+F3, and the names loadMessageAction1 to
    // loadMessageAction3.
    for (int slot = 0; slot < 3; ++slot) {
        loadMessageActions[slot] = item(programMenu, QString::fromUtf8(loadCaptions[slot]),
            QStringLiteral("loadMessageAction%1").arg(slot + 1),
            QKeySequence(Qt::ALT | Qt::Key(Qt::Key_F1 + slot)));
    }
    programMenu->addSeparator();
    closeAction = item(programMenu, QStringLiteral("Cerrar"), "closeAction",
        QKeySequence(Qt::CTRL | Qt::Key_C));

    modeMenu = bar->addMenu(QStringLiteral("Modo"));
    modeMenu->setObjectName(QStringLiteral("modeMenu"));
    cwMenu = menu(modeMenu, QStringLiteral("CW"), "cwMenu");
    // Its mark toggles on every trigger. Bindings switches the keyer by its own state, not by this
    // mark.
    cwModeAction = checkItem(cwMenu, QStringLiteral("On/Off"), "cwModeAction",
        QKeySequence(Qt::CTRL | Qt::Key_W));
    cwToneAction = item(cwMenu, QStringLiteral("Tone Hz"), "cwToneAction",
        QKeySequence(Qt::CTRL | Qt::Key_T));
    rogerBeepMenu = menu(modeMenu, QStringLiteral("Roger Beep"), "rogerBeepMenu");
    // Checkable like the CW item, so its mark flips each time it is chosen.
    rogerBeepAction = checkItem(rogerBeepMenu, QStringLiteral("On/Off"), "rogerBeepAction",
        QKeySequence(Qt::CTRL | Qt::Key_B));

    helpMenu = bar->addMenu(QStringLiteral("Ayuda"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    // The help menu holds three plain items, each with its own Alt shortcut.
    aboutAction = item(helpMenu, QStringLiteral("Acerca de..."), "aboutAction",
        QKeySequence(Qt::ALT | Qt::Key_F11));
    hotKeysAction = item(helpMenu, QStringLiteral("HotKeys"), "hotKeysAction",
        QKeySequence(Qt::ALT | Qt::Key_F6));
    helpAction = item(helpMenu, QStringLiteral("Ayuda"), "helpAction",
        QKeySequence(Qt::ALT | Qt::Key_F12));
}
