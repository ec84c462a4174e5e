#include "platform/serial/QtSerialBackend.h"

#include "platform/serial/ModemControl.h"
#include "platform/serial/ModemLineWatcher.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QtGlobal>
#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

void warn(const QString& action, const QString& name, int error)
{
    qWarning("%s", qPrintable(serialError(action, name, modem::reason(error)).text()));
}

// QSerialPort::close() puts back the settings the tty had when it was opened, which may lack
// HUPCL. A duplicate closed last, with HUPCL, makes the last close drop the lines anyway.
void closeHangingUp(QSerialPort& port, const QString& name)
{
    const int duplicate = ::dup(static_cast<int>(port.handle()));
    const int duplicateError = duplicate == -1 ? errno : 0;
    port.close();
    const int error = duplicate == -1 ? duplicateError : modem::hangUpOnClose(duplicate);
    if (duplicate != -1)
        ::close(duplicate);
    if (error != 0)
        warn(QStringLiteral("hang up on closing port"), name, error);
}

class QtSerialDevice final : public SerialDevice {
public:
    QtSerialDevice(QString name, std::unique_ptr<QSerialPort> port)
        : name_(std::move(name)),
          port_(std::move(port))
    {
    }

    ~QtSerialDevice() override
    {
        watcher_.reset();
        if (raised_ != 0) {
            if (const int error = modem::setOutputs(fd(), raised_, false))
                warn(QStringLiteral("lower the lines on port"), name_, error);
        }
        closeHangingUp(*port_, name_);
    }

    void setRts(bool on) override { setOutput(modem::Rts, "RTS", on); }
    void setDtr(bool on) override { setOutput(modem::Dtr, "DTR", on); }

    ModemLines watchInputLines(std::function<void(ModemLines)> changed) override
    {
        ModemLines lines;
        const int error = modem::readInputs(fd(), lines);
        if (modem::lacksModemLines(error))
            return {};
        if (error != 0)
            throw serialError(
                QStringLiteral("read CTS and DSR on port"), name_, modem::reason(error));
        watcher_ = std::make_unique<ModemLineWatcher>(fd(), lines, std::move(changed));
        return lines;
    }

private:
    int fd() const { return static_cast<int>(port_->handle()); }

    void setOutput(modem::Output output, const char* line, bool on)
    {
        if (const int error = modem::setOutputs(fd(), output, on))
            throw serialError(lineAction(line, on), name_, modem::reason(error));
        raised_ = on ? raised_ | output : raised_ & ~output;
    }

    const QString name_;
    const std::unique_ptr<QSerialPort> port_;
    std::unique_ptr<ModemLineWatcher> watcher_;
    int raised_ = 0;
};

// The kernel raises DTR and RTS when a tty opens: lower them before anything else but the
// hang-up on close, which drops them should lowering fail. Returns 0 or the errno.
int prepareForKeying(int fd)
{
    if (const int error = modem::hangUpOnClose(fd))
        return error;
    const int lowered = modem::setOutputs(fd, modem::Rts | modem::Dtr, false);
    return modem::lacksModemLines(lowered) ? 0 : lowered;
}

} // namespace

QStringList QtSerialBackend::availablePorts() const
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

std::unique_ptr<SerialDevice> QtSerialBackend::open(const QString& name)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // Nothing is read: the port is only a switch.
    if (!port->open(QIODevice::WriteOnly))
        throw serialError(openPortAction, name, port->errorString());
    if (const int error = prepareForKeying(static_cast<int>(port->handle()))) {
        closeHangingUp(*port, name);
        throw serialError(openPortAction, name, modem::reason(error));
    }
    return std::make_unique<QtSerialDevice>(name, std::move(port));
}

} // namespace platform
