/*
 * Sets up an empty, fixed-size "AUDIO " dialog centred over the main window. The global Form3
 * pointer names this instance until it is destroyed.
 */
#include "dialogs/Audio.h"

#include "console/VexolanProyectoSeguridad.h"
#include "platform/ui/WindowStyle.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
{
    Form3 = this;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("AUDIO "));
    platform::setFixedBorder(this, QSize(346, 164));
    platform::centreWindow(this, FormularioPrincipal);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}
