/*
 * Builds an empty dialog titled "Retardo Vox", fixed at 235 by 84 and centred. Form4 points at the
 * newest instance until that one is destroyed.
 */
#include "dialogs/RetardoVox.h"

#include "platform/ui/WindowStyle.h"

TForm4* Form4 = nullptr;

TForm4::TForm4()
{
    Form4 = this;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Retardo Vox"));
    platform::setFixedBorder(this, QSize(235, 84));
    platform::centreWindow(this);
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}
