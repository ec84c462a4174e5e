/*
 * Builds an empty help dialog, resizable from 784 by 561 and centred; FormAyudaIngles points at
 * the newest instance until that instance is destroyed.
 */
#include "dialogs/AyudaIngles.h"

#include "platform/ui/WindowStyle.h"

TFormAyudaIngles* FormAyudaIngles = nullptr;

TFormAyudaIngles::TFormAyudaIngles()
{
    FormAyudaIngles = this;
    setObjectName(QStringLiteral("FormAyudaIngles"));
    setWindowTitle(QStringLiteral("Ayuda Vexolan"));
    resize(784, 561);
    platform::centreWindow(this);
}

TFormAyudaIngles::~TFormAyudaIngles()
{
    if (FormAyudaIngles == this)
        FormAyudaIngles = nullptr;
}
