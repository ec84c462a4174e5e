// Handlers that are bound already and whose behaviour arrives with later work.
#include "console/VexolanProyectoSeguridad.h"
#include "platform/ui/HotKeys.h"

void TFormularioPrincipal::CheckBox7Click() { }
void TFormularioPrincipal::CheckBox2Click() { }
void TFormularioPrincipal::In1Click() { }
void TFormularioPrincipal::Cruze1Click() { }
void TFormularioPrincipal::Retardo1Click() { }
void TFormularioPrincipal::PTTexterno1Click() { }
void TFormularioPrincipal::Activar1Click() { }
void TFormularioPrincipal::Desactivar1Click() { }
void TFormularioPrincipal::GrabarMensajes1Click() { }
void TFormularioPrincipal::On2Click() { }
void TFormularioPrincipal::ono1Click() { }
void TFormularioPrincipal::Acercade1Click() { }
void TFormularioPrincipal::HotKeys1Click() { }
void TFormularioPrincipal::Ayuda2Click() { }
void TFormularioPrincipal::Timer4Timer() { }
void TFormularioPrincipal::Timer6Timer() { }
void TFormularioPrincipal::Timer7Timer() { }
void TFormularioPrincipal::Timer8Timer() { }
void TFormularioPrincipal::Timer9Timer() { }
void TFormularioPrincipal::AppMessage(const platform::HotKeyMessage&) { }
