// Binds the main window's controls, menu items and timers to their handlers, each inside the
// error guard.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Timer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using Handler = void (TFormularioPrincipal::*)();

} // namespace

void TFormularioPrincipal::bindHandlers()
{
    // Runs the handler, inside the guard, whatever the signal carries.
    const auto bind = [this](auto* sender, auto signal, Handler handler) {
        platform::connectGuarded(
            sender, signal, this, [this, handler](auto&&...) { (this->*handler)(); });
    };
    const auto onClick = [&](QAbstractButton* button, Handler handler) {
        bind(button, &QAbstractButton::clicked, handler);
    };
    // Check boxes run their handler on every change of state, by the operator or by code.
    const auto onToggle = [&](QAbstractButton* box, Handler handler) {
        bind(box, &QAbstractButton::toggled, handler);
    };
    // Radio buttons run theirs when they become checked.
    const auto onChecked = [this](QAbstractButton* radio, Handler handler) {
        platform::connectGuarded(
            radio, &QAbstractButton::toggled, this, [this, handler](bool checked) {
                if (checked)
                    (this->*handler)();
            });
    };
    const auto onTriggered
        = [&](QAction* item, Handler handler) { bind(item, &QAction::triggered, handler); };
    const auto onTimer = [&](platform::Timer* timer, Handler handler) {
        bind(timer, &platform::Timer::timeout, handler);
    };
    const auto onSlider
        = [&](QSlider* slider, Handler handler) { bind(slider, &QSlider::valueChanged, handler); };

    onClick(Button1, &TFormularioPrincipal::Button1Click);
    onChecked(RTSButton, &TFormularioPrincipal::RTSButtonClick);
    onChecked(DTRButton, &TFormularioPrincipal::DTRButtonClick);
    onToggle(CheckBox7, &TFormularioPrincipal::CheckBox7Click);
    onToggle(CheckBox1, &TFormularioPrincipal::CheckBox1Click);
    onToggle(CheckBoxTecla, &TFormularioPrincipal::CheckBoxTeclaClick);
    onToggle(CheckBox3, &TFormularioPrincipal::CheckBox3Click);
    onToggle(CheckBox2, &TFormularioPrincipal::CheckBox2Click);
    onClick(Mensaje1, &TFormularioPrincipal::Mensaje1Click);
    onClick(Mensaje2, &TFormularioPrincipal::Mensaje2Click);
    onClick(Mensaje3, &TFormularioPrincipal::Mensaje3Click);
    onToggle(RepetirOn, &TFormularioPrincipal::RepetirOnClick);
    onChecked(Repetir1, &TFormularioPrincipal::Repetir1Click);
    onChecked(Repetir2, &TFormularioPrincipal::Repetir2Click);
    onChecked(Repetir3, &TFormularioPrincipal::Repetir3Click);
    onToggle(CheckBox4, &TFormularioPrincipal::CheckBox4Click);
    onToggle(CheckBox5, &TFormularioPrincipal::CheckBox5Click);
    onToggle(CheckBox6, &TFormularioPrincipal::CheckBox6Click);
    onSlider(TrackBar2, &TFormularioPrincipal::TrackBar2Change);
    onSlider(TrackBar3, &TFormularioPrincipal::TrackBar3Change);

    onTriggered(Espaol1, &TFormularioPrincipal::Espaol1Click);
    onTriggered(Ingls1, &TFormularioPrincipal::Ingls1Click);
    onTriggered(In1, &TFormularioPrincipal::In1Click);
    onTriggered(Cruze1, &TFormularioPrincipal::Cruze1Click);
    onTriggered(Retardo1, &TFormularioPrincipal::Retardo1Click);
    onTriggered(PTTexterno1, &TFormularioPrincipal::PTTexterno1Click);
    onTriggered(Activar1, &TFormularioPrincipal::Activar1Click);
    onTriggered(Desactivar1, &TFormularioPrincipal::Desactivar1Click);
    onTriggered(GrabarMensajes1, &TFormularioPrincipal::GrabarMensajes1Click);
    onTriggered(CargarMensajeUno1, &TFormularioPrincipal::CargarMensajeUno1Click);
    onTriggered(CargarMensajeDos1, &TFormularioPrincipal::CargarMensajeDos1Click);
    onTriggered(CargarMensajeTres1, &TFormularioPrincipal::CargarMensajeTres1Click);
    onTriggered(Cerrar1, &TFormularioPrincipal::Cerrar1Click);
    onTriggered(On2, &TFormularioPrincipal::On2Click);
    onTriggered(ono1, &TFormularioPrincipal::ono1Click);
    onTriggered(On3, &TFormularioPrincipal::On3Click);
    onTriggered(Acercade1, &TFormularioPrincipal::Acercade1Click);
    onTriggered(HotKeys1, &TFormularioPrincipal::HotKeys1Click);
    onTriggered(Ayuda2, &TFormularioPrincipal::Ayuda2Click);

    onTimer(Timer1, &TFormularioPrincipal::Timer1Timer);
    onTimer(Timer2, &TFormularioPrincipal::Timer2Timer);
    onTimer(Timer3, &TFormularioPrincipal::Timer3Timer);
    onTimer(Timer4, &TFormularioPrincipal::Timer4Timer);
    onTimer(Timer5, &TFormularioPrincipal::Timer5Timer);
    onTimer(Timer6, &TFormularioPrincipal::Timer6Timer);
    onTimer(Timer7, &TFormularioPrincipal::Timer7Timer);
    onTimer(Timer8, &TFormularioPrincipal::Timer8Timer);
    onTimer(Timer9, &TFormularioPrincipal::Timer9Timer);
}
