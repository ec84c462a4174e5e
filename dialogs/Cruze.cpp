/*
 * Builds an empty dialog titled "Radio Audio", fixed at 346 by 165 and centred; Form5 points at
 * the newest instance until that one is destroyed.
 */
#include "dialogs/Cruze.h"

#include "platform/ui/WindowStyle.h"

TForm5* Form5 = nullptr;

TForm5::TForm5()
{
    Form5 = this;
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Radio Audio"));
    platform::setFixedBorder(this, QSize(346, 165));
    platform::centreWindow(this);
}

TForm5::~TForm5()
{
    if (Form5 == this)
        Form5 = nullptr;
}
