#pragma once

#include "platform/serial/SerialPort.h"

#include <QObject>

class StationLanguage;

// The one keying line every trigger drives: a serial port opened to key the transmitter, its
// chosen line (RTS or DTR) raised, and closed to release it. Whoever keyed, any trigger may
// release; no failure on the way leaves the port open with a line raised.
class KeyingLine : public QObject {
    Q_OBJECT
public:
    // How a keying opens the port: an operator's own keying ends the repeat loop first.
    enum class Opening { Plain, EndingRepeatLoop };
    // When a release sends the roger beep: never, when it is on and the line is keyed, or
    // whenever it is on.
    enum class RogerBeep { None, WhenOnAndKeyed, WhenOn };

    explicit KeyingLine(StationLanguage& language, QObject* parent = nullptr);

    platform::SerialPort& port() { return *port_; }
    // Empty until a port is chosen.
    QString portName() const { return port_->port(); }
    bool isKeyed() const { return port_->connected(); }

    platform::OutputLine line() const { return line_; }
    void setLine(platform::OutputLine line);

    bool rogerBeepOn() const { return rogerBeep_; }
    void setRogerBeep(bool on);

    // A transmission the operator latched ("P.T.T. Fijo" or Esc). Whatever closes the port
    // ends it.
    bool isLatched() const { return latched_; }
    void latch() { latched_ = true; }
    void endLatch();

    // The connect step: opens the port. Raises platform::Error when no port is chosen, or the
    // port is missing or busy.
    void connect();
    // Opens the port once and closes it again; raises as connect() does.
    void test();
    // Opens the port and raises the chosen line.
    void key(Opening opening = Opening::Plain);
    // The roger beep where the path has it, then the close.
    void release(RogerBeep beep);
    // The close alone.
    void close();

    // Morse K, 1000 Hz; a release blocks for its 875 ms while the port is still open.
    static constexpr int rogerBeepHz = 1000;
    static constexpr int rogerBeepMs[] = {350, 175, 350};

signals:
    void keyedChanged(bool keyed);
    // The open port went away (an adapter pulled out); it is closed already.
    void lost();
    void lineChanged(platform::OutputLine line);
    void rogerBeepChanged(bool on);
    // An operator's own keying is about to open the port.
    void preparingToKey();
    // A latched transmission ended, or the port closed.
    void latchEnded();

private:
    void open();
    void onConnectionChanged(bool open);
    bool rogerBeepDue(RogerBeep beep) const;

    StationLanguage& language_;
    platform::SerialPort* port_;
    platform::OutputLine line_ = platform::OutputLine::Rts;
    bool rogerBeep_ = false;
    bool latched_ = false;
};
