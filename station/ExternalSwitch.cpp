/*
 * Turns a second serial port's input lines into keying of the shared KeyingLine: a CTS change keys
 * and a DSR change releases, both only while the switch is on. connect() opens the port and then
 * raises the chosen supply line. A keying failure reported while the port opens is kept and
 * rethrown by connect() instead of being shown in a box. Later keying failures show one box until
 * a keying succeeds or the switch's state changes.
 */
#include "station/ExternalSwitch.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "station/KeyingLine.h"

ExternalSwitch::ExternalSwitch(KeyingLine& line, QObject* parent)
    : QObject(parent), line_(line), port_(new platform::SerialPort(this))
{
    // Connected before the port first opens, so that its lines are watched.
    platform::connectGuarded(
        port_, &platform::SerialPort::ctsChanged, this, [this](bool) { keyFromSwitch(); });
    // DSR releases only while on; turning the switch off has already released on its own.
    platform::connectGuarded(port_, &platform::SerialPort::dsrChanged, this, [this](bool) {
        if (on_)
            releaseFromSwitch();
    });
}

void ExternalSwitch::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    emit onChanged(on);
    keyFailureShown_ = false;
    if (!on)
        releaseFromSwitch();
}

void ExternalSwitch::setSupplyLine(platform::OutputLine line)
{
    if (line == supplyLine_)
        return;
    supplyLine_ = line;
    emit supplyLineChanged(line);
    if (port_->connected())
        port_->setLine(line == platform::OutputLine::Dtr ? platform::OutputLine::Rts
                                                         : platform::OutputLine::Dtr,
            false);
}

void ExternalSwitch::connect()
{
    // Cleared on both paths, so a failure after connect() returns goes to a box instead of to
    // connectFailure_.
    connecting_ = true;
    connectFailure_.reset();
    try {
        port_->setConnected(true);
    } catch (...) {
        connecting_ = false;
        throw;
    }
    connecting_ = false;
    // The port opened, but the keying its report asked for failed: that failure is thrown, and the
    // supply line is not raised.
    if (const auto failure = std::exchange(connectFailure_, std::nullopt))
        throw *failure;
    port_->setLine(supplyLine_, true);
}

void ExternalSwitch::close()
{
    port_->close();
}

void ExternalSwitch::keyFromSwitch()
{
    // A closing port reports its lines off: that releases, and must not key first.
    if (!on_ || !port_->connected())
        return;
    try {
        line_.key();
    } catch (const platform::Error& error) {
        keyingFailed(error);
        return;
    }
    keyFailureShown_ = false;
    emit keyed();
}

void ExternalSwitch::keyingFailed(const platform::Error& error)
{
    if (connecting_) {
        connectFailure_ = error;
        return;
    }
    // exchange returns the old flag: the first failure shows the box, and repeats stay silent
    // until the flag is cleared.
    if (std::exchange(keyFailureShown_, true))
        return;
    platform::showStandardErrorBox(error.text());
}

void ExternalSwitch::releaseFromSwitch()
{
    line_.release(KeyingLine::RogerBeep::WhenOnAndKeyed);
    emit released();
}
