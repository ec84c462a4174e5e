/*
 * Builds an empty dialog titled "PTT Externo", fixed at 260 by 150 and centred, with a ComPort as
 * its child. Form6 points at the newest instance until that one is destroyed.
 */
#include "extptt/PttExterno.h"

#include "platform/serial/ComPort.h"
#include "platform/ui/WindowStyle.h"

TForm6* Form6 = nullptr;

TForm6::TForm6()
{
    Form6 = this;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("PTT Externo"));
    platform::setFixedBorder(this, QSize(260, 150));
    platform::centreWindow(this);
    ComPort1 = new platform::ComPort(this);
}

TForm6::~TForm6()
{
    if (Form6 == this)
        Form6 = nullptr;
}
