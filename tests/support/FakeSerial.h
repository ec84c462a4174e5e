#pragma once

#include "EventLog.h"
#include "platform/serial/SerialBackend.h"

#include <QHash>
#include <QSet>

class FakeSerialDevice;

// Serial ports in memory. Logs "open ttyUSB0", "RTS on", "DTR off", "close ttyUSB0"; the
// lowering of the lines at opening and closing is not logged. A port open in one SerialPort is
// refused to a second one, as the system does.
class FakeSerialBackend final : public platform::SerialBackend {
public:
    explicit FakeSerialBackend(EventLog& log) : log_(log) { }

    void setPorts(QStringList names) { ports_ = std::move(names); }
    // Openings of this port fail with the reason until an empty reason clears it.
    void failOpen(const QString& name, const QString& reason);
    // Raising and lowering lines fails while this is on.
    void failLines(bool fail) { failLines_ = fail; }
    // Changes an input line; an open port reports the change.
    void setCts(const QString& name, bool on);
    void setDsr(const QString& name, bool on);
    // Changes both input lines at once: one report of the open port.
    void setInputs(const QString& name, platform::ModemLines lines) { changeInputs(name, lines); }
    // The adapter is pulled out: the port is no longer listed and an open one is lost.
    void unplug(const QString& name);
    // Whether the open port's input lines are watched.
    bool watched(const QString& name) const;

    QStringList availablePorts() const override { return ports_; }
    std::unique_ptr<platform::SerialDevice> open(const QString& name) override;

private:
    friend class FakeSerialDevice;
    void changeInputs(const QString& name, platform::ModemLines lines);

    EventLog& log_;
    QStringList ports_;
    QHash<QString, QString> openFailures_;
    QHash<QString, platform::ModemLines> inputs_;
    QHash<QString, FakeSerialDevice*> open_;
    bool failLines_ = false;
};
