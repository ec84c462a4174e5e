/*
 * Drives the transmitter through one serial port: opening it and raising the chosen line keys, and
 * closing it releases. The port's connection changes are re-emitted as keyedChanged, and a closed
 * port ends any latch, so whatever closes the port also clears the latch. release() sounds the
 * roger beep while the port is still open and then closes it, whether or not the beep succeeded.
 * Every opening goes through open(), which refuses an unchosen port.
 */
#include "station/KeyingLine.h"

#include "platform/audio/ToneService.h"
#include "platform/ui/Error.h"
#include "station/StationLanguage.h"
#include "station/StationTexts.h"

KeyingLine::KeyingLine(StationLanguage& language, QObject* parent)
    : QObject(parent), language_(language), port_(new platform::SerialPort(this))
{
    QObject::connect(
        port_, &platform::SerialPort::connectionChanged, this, &KeyingLine::onConnectionChanged);
    QObject::connect(port_, &platform::SerialPort::lost, this, &KeyingLine::lost);
}

void KeyingLine::onConnectionChanged(bool open)
{
    emit keyedChanged(open);
    // Closing the port from any path ends the latch, so latchEnded follows every release.
    if (!open)
        endLatch();
}

void KeyingLine::setLine(platform::OutputLine line)
{
    if (line == line_)
        return;
    line_ = line;
    emit lineChanged(line);
}

void KeyingLine::setRogerBeep(bool on)
{
    if (on == rogerBeep_)
        return;
    rogerBeep_ = on;
    emit rogerBeepChanged(on);
}

void KeyingLine::endLatch()
{
    latched_ = false;
    emit latchEnded();
}

void KeyingLine::open()
{
    // An empty name means no port was chosen: it raises the station's own text instead of the
    // port's error.
    if (port_->port().isEmpty())
        throw platform::Error(language_.text(StationTexts::noPortChosen));
    port_->open();
}

void KeyingLine::connect()
{
    open();
}

void KeyingLine::test()
{
    open();
    close();
}

void KeyingLine::key(Opening opening)
{
    // Only the operator's own keying announces itself, before the port opens.
    if (opening == Opening::EndingRepeatLoop)
        emit preparingToKey();
    open();
    try {
        port_->setLine(line_, true);
    } catch (...) {
        // Never leave the port open with its lines in doubt.
        close();
        throw;
    }
}

bool KeyingLine::rogerBeepDue(RogerBeep beep) const
{
    switch (beep) {
    case RogerBeep::WhenOnAndKeyed:
        return rogerBeep_ && isKeyed();
    case RogerBeep::WhenOn:
        return rogerBeep_;
    case RogerBeep::None:
        break;
    }
    return false;
}

void KeyingLine::release(RogerBeep beep)
{
    try {
        if (rogerBeepDue(beep)) {
            // Three tones at 1000 Hz, 350 + 175 + 350 = 875 ms, sent while the line is still
            // keyed.
            for (int lengthMs : rogerBeepMs)
                platform::beep(rogerBeepHz, lengthMs);
        }
    } catch (...) {
        close();
        throw;
    }
    close();
}

void KeyingLine::close()
{
    port_->close();
}
