/*
 * A combo box of serial port names that re-lists on each popup and renames the bound port when the
 * operator picks one. An optional check can refuse a pick, and a name that code asks for but that
 * is not listed is remembered and retried at each popup.
 */
#include "platform/serial/PortChooser.h"

#include "platform/serial/SerialBackend.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"

#include <QSignalBlocker>

namespace platform {

PortChooser::PortChooser(QWidget* parent) : QComboBox(parent)
{
    listPorts();
    // Starts with nothing selected, so no port is shown until bindPort().
    setCurrentIndex(-1);
    connectGuarded(
        this, &QComboBox::activated, this, [this](int index) { operatorPicked(itemText(index)); });
}

void PortChooser::bindPort(SerialPort* port)
{
    port_ = port;
    showPortName();
}

void PortChooser::showPortName()
{
    setCurrentIndex(port_ ? findText(port_->port()) : -1);
}

void PortChooser::operatorPicked(const QString& name)
{
    if (pickAllowed_ && !pickAllowed_(name)) {
        showPortName();
        return;
    }
    awaited_.clear();
    applyPick(name);
}

bool PortChooser::selectPort(const QString& name)
{
    const int index = findText(name);
    // Remembers an unlisted name so showPopup() can select it once it appears; a listed name
    // clears whatever was awaited.
    awaited_ = index < 0 ? name : QString();
    if (index < 0)
        return false;
    setCurrentIndex(index);
    applyPick(name);
    return true;
}

void PortChooser::showPopup()
{
    listPorts();
    if (const QString awaited = awaited_; !awaited.isEmpty())
        guarded([&] { selectPort(awaited); });
    QComboBox::showPopup();
}

// An adapter plugged in after start-up shows up; the current choice stays, even unplugged.
void PortChooser::listPorts()
{
    const QString current = currentIndex() < 0 ? QString() : currentText();
    QStringList names = SerialBackends::get().availablePorts();
    if (!current.isEmpty() && !names.contains(current))
        names.append(current);
    names.sort(Qt::CaseInsensitive);
    // Blocks signals so that clearing and refilling the list is not reported as a change of
    // selection.
    const QSignalBlocker quiet(this);
    clear();
    addItems(names);
    setCurrentIndex(current.isEmpty() ? -1 : findText(current));
}

void PortChooser::applyPick(const QString& name)
{
    if (port_)
        port_->setPort(name);
}

} // namespace platform
