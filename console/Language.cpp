// Language switching: the checked language item, the stored key and the caption table.
#include "console/VexolanProyectoSeguridad.h"

#include "dialogs/ABOUT.h"
#include "dialogs/AyudaCastellano.h"
#include "dialogs/AyudaIngles.h"
#include "dialogs/Tecla.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Write = std::function<void(const QString&)>;

struct CaptionRow {
    Write write;
    const char* spanish;
    const char* english;
};

template <class Widget> Write textOf(Widget* widget)
{
    return [widget](const QString& text) { widget->setText(text); };
}

Write titleOf(QMenu* menu)
{
    return [menu](const QString& text) { menu->setTitle(text); };
}

Write windowTitleOf(QWidget* window)
{
    return [window](const QString& text) { window->setWindowTitle(text); };
}

} // namespace

QString TFormularioPrincipal::ChooseLanguageText(
    const QString& spanish, const QString& english) const
{
    return Espaol1->isChecked() ? spanish : english;
}

void TFormularioPrincipal::Espaol1Click()
{
    Memo1.setValue(QStringLiteral("Ingles"), QStringLiteral("0"));
    writeCaptions(false);
}

void TFormularioPrincipal::Ingls1Click()
{
    Memo1.setValue(QStringLiteral("Ingles"), QStringLiteral("1"));
    writeCaptions(true);
}

void TFormularioPrincipal::writeCaptions(bool english)
{
    // Each language has its own help window; a switch names only that one.
    QWidget* helpWindow = english ? static_cast<QWidget*>(FormAyudaIngles)
                                  : static_cast<QWidget*>(FormAyudaCastellano);
    const CaptionRow rows[] = {
        {titleOf(Archivo1), "Vexolan", "Vexolan"},
        {titleOf(Ayuda1), "Ayuda", "Help"},
        {textOf(Acercade1), "Acerca de...", "About..."},
        {textOf(Ayuda2), "Ayuda", "Help"},
        {titleOf(Idioma1), "Idioma", "Language"},
        {textOf(Espaol1), "Español", "Spanish"},
        {textOf(Ingls1), "Inglés", "English"},
        {textOf(CargarMensajeUno1), "Cargar Mensaje Uno", "Load Message One"},
        {textOf(CargarMensajeDos1), "Cargar Mensaje Dos", "Load Message Two"},
        {textOf(CargarMensajeTres1), "Cargar Mensaje Tres", "Load Message Three"},
        {textOf(Cerrar1), "Cerrar", "Close"},
        {textOf(Label2), "Segundos:", "Seconds:"},
        {[this](const QString& text) { EditSegundos->setToolTip(text); },
            "Introduce en segundos el tiempo para cada repetición",
            "Enter the time in seconds for each repetition"},
        {textOf(RepetirOn), "Repetir On", "Repeat On"},
        {textOf(Repetir3), "  Bucle", "  Loop"},
        {textOf(Repetir2), "  Bucle", "  Loop"},
        {textOf(Repetir1), "  Bucle", "  Loop"},
        {[this](const QString& text) { OpenDialog3.Title = text; }, "Seleccionar Mensaje Tres",
            "Select Message Three"},
        {[this](const QString& text) { OpenDialog2.Title = text; }, "Seleccionar Mensaje Dos",
            "Select Message Two"},
        {[this](const QString& text) { OpenDialog1.Title = text; }, "Seleccionar Mensaje Uno",
            "Select Message One"},
        {textOf(Mensaje3), "Mensaje Tres", "Message Three"},
        {textOf(Mensaje2), "Mensaje Dos", "Message Two"},
        {textOf(Mensaje1), "Mensaje Uno", "Message One"},
        {textOf(GrabarMensajes1), "Grabador", "Recorder"},
        {textOf(CheckBoxTecla), "Teclado", "Key"},
        {textOf(CheckBox3), "Solo Rep.", "Only Rep."},
        {textOf(CheckBox1), "P.T.T. Fijo", "Fixed P.T.T."},
        {textOf(FormTecla->Label1), "Click y selecciona una tecla:", "   Click and select a key:"},
        {windowTitleOf(helpWindow), "Ayuda Vexolan", "Help Vexolan"},
        {windowTitleOf(AboutBox), "Acerda de...", "About..."},
        {textOf(AboutBox->Version), "Versión 5.19.03.15", "Version 5.19.03.15"},
        {textOf(AboutBox->Comments), "Control de P.T.T. para estaciones de radioaficionado.",
            "P.T.T. control for amateur-radio stations."},
        {titleOf(ManteneralFrente1), "Mantener al Frente", "Always On Top"},
        {textOf(Activar1), "Activar", "On"},
        {textOf(Desactivar1), "Desactivar", "Off"},
        {titleOf(Sonidos1), "Sonidos", "Sounds"},
        {titleOf(Configuracin1), "Configuración", "Configuration"},
        {textOf(Retardo1), "Retardo Vox", "Vox Delay"},
    };
    for (const CaptionRow& row : rows)
        row.write(QString::fromUtf8(english ? row.english : row.spanish));
}
