#include "platform/serial/PortChooser.h"

#include "platform/serial/SerialBackend.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"

namespace platform {

PortChooser::PortChooser(QWidget* parent) : QComboBox(parent)
{
    QStringList names = SerialBackends::get().availablePorts();
    names.sort(Qt::CaseInsensitive);
    addItems(names);
    setCurrentIndex(-1);
    connectGuarded(
        this, &QComboBox::activated, this, [this](int index) { applyPick(itemText(index)); });
}

void PortChooser::bindPort(SerialPort* port)
{
    port_ = port;
    setCurrentIndex(port ? findText(port->port()) : -1);
}

bool PortChooser::selectPort(const QString& name)
{
    const int index = findText(name);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    applyPick(name);
    return true;
}

void PortChooser::applyPick(const QString& name)
{
    if (port_)
        port_->setPort(name);
}

} // namespace platform
