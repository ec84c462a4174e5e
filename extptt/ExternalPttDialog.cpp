#include "extptt/ExternalPttDialog.h"

#include "platform/serial/SerialPort.h"
#include "platform/ui/WindowStyle.h"

ExternalPttDialog* externalPttDialog = nullptr;

ExternalPttDialog::ExternalPttDialog()
{
    externalPttDialog = this;
    setObjectName(QStringLiteral("externalPttDialog"));
    setWindowTitle(QStringLiteral("PTT Externo"));
    platform::setFixedBorder(this, QSize(260, 150));
    platform::centreWindow(this);
    switchPort = new platform::SerialPort(this);
}

ExternalPttDialog::~ExternalPttDialog()
{
    if (externalPttDialog == this)
        externalPttDialog = nullptr;
}
