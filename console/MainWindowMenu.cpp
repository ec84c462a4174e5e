// The main window's menu: items, shortcuts and check marks.
#include "console/VexolanProyectoSeguridad.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// Items that toggle their own check mark when chosen.
QAction* checkItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = item(menu, caption, shortcut);
    action->setCheckable(true);
    return action;
}

// Radio items of one parent: exactly one stays checked; choosing the checked one keeps it.
void radioGroup(QObject* owner, std::initializer_list<QAction*> items, QAction* checked)
{
    auto* group = new QActionGroup(owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* action : items) {
        action->setCheckable(true);
        group->addAction(action);
    }
    checked->setChecked(true);
}

} // namespace

void TFormularioPrincipal::buildMenu()
{
    QMenuBar* bar = menuBar();
    Archivo1 = bar->addMenu(QStringLiteral("Vexolan"));
    Configuracin1 = Archivo1->addMenu(QStringLiteral("Configuración"));
    Idioma1 = Configuracin1->addMenu(QStringLiteral("Idioma"));
    Espaol1 = item(Idioma1, QStringLiteral("Español"));
    Ingls1 = item(Idioma1, QStringLiteral("Inglés"));
    radioGroup(this, {Espaol1, Ingls1}, Espaol1);
    In1 = item(Configuracin1, QStringLiteral("Audio "));
    Cruze1 = item(Configuracin1, QStringLiteral("Radio Audio"));
    Retardo1 = item(Configuracin1, QStringLiteral("Retardo Vox"));
    PTTexterno1 = item(Configuracin1, QStringLiteral("PTT Externo"));
    Archivo1->addSeparator();
    ManteneralFrente1 = Archivo1->addMenu(QStringLiteral("Mantener al Frente"));
    Activar1
        = item(ManteneralFrente1, QStringLiteral("Activar"), QKeySequence(Qt::ALT | Qt::Key_F4));
    Desactivar1
        = item(ManteneralFrente1, QStringLiteral("Desactivar"), QKeySequence(Qt::ALT | Qt::Key_F5));
    radioGroup(this, {Activar1, Desactivar1}, Desactivar1);
    Sonidos1 = Archivo1->addMenu(QStringLiteral("Sonidos"));
    On1 = item(Sonidos1, QStringLiteral("On"), QKeySequence(Qt::ALT | Qt::Key_F7));
    Off1 = item(Sonidos1, QStringLiteral("Off"), QKeySequence(Qt::ALT | Qt::Key_F8));
    radioGroup(this, {On1, Off1}, Off1);
    // Never shown and never chosen, shortcuts included.
    Sonidos1->menuAction()->setVisible(false);
    Sonidos1->setEnabled(false);
    for (QAction* hidden : {On1, Off1}) {
        hidden->setEnabled(false);
        hidden->setShortcutContext(Qt::WidgetShortcut);
    }
    Archivo1->addSeparator();
    GrabarMensajes1
        = item(Archivo1, QStringLiteral("Grabador"), QKeySequence(Qt::CTRL | Qt::Key_G));
    CargarMensajeUno1
        = item(Archivo1, QStringLiteral("Cargar Mensaje Uno"), QKeySequence(Qt::ALT | Qt::Key_F1));
    CargarMensajeDos1
        = item(Archivo1, QStringLiteral("Cargar Mensaje Dos"), QKeySequence(Qt::ALT | Qt::Key_F2));
    CargarMensajeTres1
        = item(Archivo1, QStringLiteral("Cargar Mensaje Tres"), QKeySequence(Qt::ALT | Qt::Key_F3));
    Archivo1->addSeparator();
    Cerrar1 = item(Archivo1, QStringLiteral("Cerrar"), QKeySequence(Qt::CTRL | Qt::Key_C));

    Modo1 = bar->addMenu(QStringLiteral("Modo"));
    CW1 = Modo1->addMenu(QStringLiteral("CW"));
    On2 = checkItem(CW1, QStringLiteral("On/Off"), QKeySequence(Qt::CTRL | Qt::Key_W));
    ono1 = item(CW1, QStringLiteral("Tone Hz"), QKeySequence(Qt::CTRL | Qt::Key_T));
    RogerBeep1 = Modo1->addMenu(QStringLiteral("Roger Beep"));
    On3 = checkItem(RogerBeep1, QStringLiteral("On/Off"), QKeySequence(Qt::CTRL | Qt::Key_B));

    Ayuda1 = bar->addMenu(QStringLiteral("Ayuda"));
    Acercade1 = item(Ayuda1, QStringLiteral("Acerca de..."), QKeySequence(Qt::ALT | Qt::Key_F11));
    HotKeys1 = item(Ayuda1, QStringLiteral("HotKeys"), QKeySequence(Qt::ALT | Qt::Key_F6));
    Ayuda2 = item(Ayuda1, QStringLiteral("Ayuda"), QKeySequence(Qt::ALT | Qt::Key_F12));
}
