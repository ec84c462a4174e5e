#include "dialogs/Tecla.h"

#include "platform/ui/WindowStyle.h"

TFormTecla* FormTecla = nullptr;

TFormTecla::TFormTecla()
{
    FormTecla = this;
    setObjectName(QStringLiteral("FormTecla"));
    platform::setFixedBorder(this, QSize(165, 61));
    platform::centreWindow(this);
}

TFormTecla::~TFormTecla()
{
    if (FormTecla == this)
        FormTecla = nullptr;
}
