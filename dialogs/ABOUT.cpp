#include "dialogs/ABOUT.h"

#include "platform/ui/WindowStyle.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox()
{
    AboutBox = this;
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    platform::setFixedBorder(this, QSize(298, 220));
    platform::centreWindow(this);
}

TAboutBox::~TAboutBox()
{
    if (AboutBox == this)
        AboutBox = nullptr;
}
