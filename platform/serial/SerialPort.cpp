/*
 * Owns at most one open device for the current port name and turns its loss and line-change
 * callbacks into signals on the UI thread. Each opening and each closing bumps a session counter.
 * Callbacks carry the session they were made in, and deliveries from an earlier session are
 * dropped. Because the device is stored only after its watch is armed, an open that throws leaves
 * the port closed.
 */
#include "platform/serial/SerialPort.h"

#include "platform/PostCall.h"

#include <QMetaMethod>

namespace platform {

SerialPort::SerialPort(QObject* parent) : QObject(parent) { }

SerialPort::~SerialPort() = default;

void SerialPort::setPort(const QString& name)
{
    if (name == port_)
        return;
    if (!connected()) {
        port_ = name;
        return;
    }
    // The close emits connectionChanged(false) and both lines off before the reopen; if the reopen
    // throws, the port stays closed under the new name.
    close();
    port_ = name;
    open();
}

void SerialPort::setConnected(bool open)
{
    open ? this->open() : close();
}

void SerialPort::open()
{
    if (connected())
        return;
    auto device = SerialBackends::get().open(port_);
    // Bumped before the callbacks are armed, so they carry this opening's number.
    ++session_;
    watch(*device);
    device_ = std::move(device);
    emit connectionChanged(true);
    // Reports the lines read at opening, or both off when nobody listens for them.
    reportInputLines(lines_);
}

void SerialPort::watch(SerialDevice& device)
{
    const unsigned session = session_;
    // Queued: the device is not destroyed from inside its own notification.
    device.onLost([this, session] { postCall(this, [=, this] { deliverLoss(session); }); });
    lines_ = {};
    if (!inputLinesHeard())
        return;
    lines_ = device.watchInputLines([this, session](ModemLines lines) {
        // Queued from the watcher thread; direct when a change is made on the UI thread.
        postCall(
            this, [=, this] { deliverInputLines(session, lines); }, Qt::AutoConnection);
    });
}

bool SerialPort::inputLinesHeard() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&SerialPort::ctsChanged))
        || isSignalConnected(QMetaMethod::fromSignal(&SerialPort::dsrChanged));
}

void SerialPort::deliverLoss(unsigned session)
{
    if (session != session_)
        return;
    close();
    emit lost();
}

void SerialPort::close()
{
    if (!connected())
        return;
    // Resetting the device first stops its callbacks; the bump then voids any calls already
    // queued.
    device_.reset();
    ++session_;
    lines_ = {};
    emit connectionChanged(false);
    reportInputLines(lines_);
}

void SerialPort::reportInputLines(ModemLines lines)
{
    // Every opening and every closing emits both lines, whether they changed or not.
    emitInputLines(lines, {.cts = true, .dsr = true});
}

void SerialPort::deliverInputLines(unsigned session, ModemLines lines)
{
    if (session != session_)
        return;
    const ModemLines previous = std::exchange(lines_, lines);
    emitInputLines(lines, {.cts = lines.cts != previous.cts, .dsr = lines.dsr != previous.dsr});
}

void SerialPort::emitInputLines(ModemLines lines, ModemLines which)
{
    const unsigned session = session_;
    if (which.cts)
        emit ctsChanged(lines.cts);
    // A handler of the CTS report may have closed or reopened the port, which reported anew.
    if (which.dsr && session == session_)
        emit dsrChanged(lines.dsr);
}

SerialDevice& SerialPort::openDevice(const char* line, bool on)
{
    if (!connected())
        throw serialError(lineAction(line, on), port_, QStringLiteral("The port is not open."));
    return *device_;
}

void SerialPort::setRTS(bool on)
{
    openDevice("RTS", on).setRts(on);
}

void SerialPort::setDTR(bool on)
{
    openDevice("DTR", on).setDtr(on);
}

void SerialPort::setLine(OutputLine line, bool on)
{
    line == OutputLine::Rts ? setRTS(on) : setDTR(on);
}

} // namespace platform
