#pragma once

#include "platform/serial/SerialBackend.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// The two output lines of a serial port.
enum class OutputLine { Rts, Dtr };

// A serial port used as a switch: opened to key, its RTS or DTR raised, closed to release.
// Nothing is ever sent or read. Every operation runs on the UI thread; so do the signals.
class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    // Closes the port quietly: no signal is emitted.
    ~SerialPort() override;

    QString port() const { return port_; }
    // A new name closes an open port and opens it again under that name.
    void setPort(const QString& name);

    bool connected() const { return device_ != nullptr; }
    void setConnected(bool open);

    // Opening an open port and closing a closed one do nothing.
    void open();
    void close();

    // Raise or lower one output line of the open port.
    void setRTS(bool on);
    void setDTR(bool on);
    void setLine(OutputLine line, bool on);

signals:
    void connectionChanged(bool open);
    // Emitted for every change while the port is open; an opening reports the current CTS
    // then DSR, and a closing reports both off. The lines are watched only while one of
    // these has a receiver when the port opens.
    void ctsChanged(bool on);
    void dsrChanged(bool on);
    // The open port went away (unplugged) and has been closed.
    void lost();

private:
    void watch(SerialDevice& device);
    bool inputLinesHeard() const;
    void deliverLoss(unsigned session);
    void deliverInputLines(unsigned session, ModemLines lines);
    void reportInputLines(ModemLines lines);
    // Emits CTS, then DSR if the port is still the same opening; `which` marks the lines.
    void emitInputLines(ModemLines lines, ModemLines which);
    SerialDevice& openDevice(const char* line, bool on);

    QString port_;
    std::unique_ptr<SerialDevice> device_;
    ModemLines lines_;
    // Counts openings, so that a change from an earlier opening is never delivered.
    unsigned session_ = 0;
};

} // namespace platform
