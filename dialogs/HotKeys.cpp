/*
 * Builds an empty dialog titled "HotKeys", fixed at 203 by 122 and centred over
 * FormularioPrincipal. FormHotKeys points at the newest instance until that one is destroyed.
 */
#include "dialogs/HotKeys.h"

#include "console/VexolanProyectoSeguridad.h"
#include "platform/ui/WindowStyle.h"

TFormHotKeys* FormHotKeys = nullptr;

TFormHotKeys::TFormHotKeys()
{
    FormHotKeys = this;
    setObjectName(QStringLiteral("FormHotKeys"));
    setWindowTitle(QStringLiteral("HotKeys"));
    platform::setFixedBorder(this, QSize(203, 122));
    platform::centreWindow(this, FormularioPrincipal);
}

TFormHotKeys::~TFormHotKeys()
{
    if (FormHotKeys == this)
        FormHotKeys = nullptr;
}
