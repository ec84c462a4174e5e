/*
 * Creates the help window at 784 by 561, centred. The global FormAyudaCastellano pointer names
 * this instance until it is destroyed.
 */
#include "dialogs/AyudaCastellano.h"

#include "platform/ui/WindowStyle.h"

TFormAyudaCastellano* FormAyudaCastellano = nullptr;

TFormAyudaCastellano::TFormAyudaCastellano()
{
    FormAyudaCastellano = this;
    setObjectName(QStringLiteral("FormAyudaCastellano"));
    setWindowTitle(QStringLiteral("Ayuda Vexolan"));
    resize(784, 561);
    platform::centreWindow(this);
}

TFormAyudaCastellano::~TFormAyudaCastellano()
{
    // A newer instance that has taken the pointer keeps it.
    if (FormAyudaCastellano == this)
        FormAyudaCastellano = nullptr;
}
