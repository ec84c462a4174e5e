/*
 * Builds an empty dialog titled "Tone CW", fixed at 170 by 70 and centred. Form1 points at the
 * newest instance until that one is destroyed.
 */
#include "dialogs/Tono.h"

#include "platform/ui/WindowStyle.h"

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tone CW"));
    platform::setFixedBorder(this, QSize(170, 70));
    platform::centreWindow(this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}
