#pragma once

#include "platform/serial/SerialPort.h"
#include "platform/ui/Error.h"

#include <QObject>
#include <optional>

class KeyingLine;

// The external push-to-talk switch on a second serial port: while it is on, any change of CTS
// keys the transmitter and any change of DSR releases it. One of the port's output lines
// supplies the switch.
class ExternalSwitch : public QObject {
    Q_OBJECT
public:
    explicit ExternalSwitch(KeyingLine& line, QObject* parent = nullptr);

    platform::SerialPort& port() { return *port_; }
    // Empty until a port is chosen.
    QString portName() const { return port_->port(); }

    bool isOn() const { return on_; }
    // Off releases the transmitter.
    void setOn(bool on);

    platform::OutputLine supplyLine() const { return supplyLine_; }
    // Drops the other line of an open port; the new one is raised by the next connect().
    void setSupplyLine(platform::OutputLine line);

    // Opens the port, whose opening reports the lines (keying and releasing), and raises the
    // supply line. Raises platform::Error when the port cannot be opened, or the keying that its
    // report asked for failed.
    void connect();
    void close();

signals:
    void onChanged(bool on);
    void supplyLineChanged(platform::OutputLine line);
    // The switch keyed, or released, the transmitter.
    void keyed();
    void released();

private:
    void keyFromSwitch();
    void keyingFailed(const platform::Error& error);
    void releaseFromSwitch();

    KeyingLine& line_;
    platform::SerialPort* port_;
    bool on_ = false;
    platform::OutputLine supplyLine_ = platform::OutputLine::Dtr;
    // While connect() opens the port: a keying failure of its report belongs to connect().
    bool connecting_ = false;
    std::optional<platform::Error> connectFailure_;
    // A switch can chatter: one box for a keying that fails, until a keying succeeds or the
    // switch is turned on again.
    bool keyFailureShown_ = false;
};
