#pragma once

#include "platform/Installed.h"
#include "platform/ui/Error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// The two modem-status inputs a port reports.
struct ModemLines {
    bool cts = false;
    bool dsr = false;
    friend bool operator==(const ModemLines&, const ModemLines&) = default;
};

// An open serial device, handed over with RTS and DTR low. Destroying it stops the line
// watch, lowers a raised line and closes the device.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Raise or lower one output line; a failure raises Error naming the port.
    virtual void setRts(bool on) = 0;
    virtual void setDtr(bool on) = 0;

    // Starts watching CTS and DSR and returns their state at the start. After that,
    // `changed` runs with the new state after every change, on any thread, until the
    // device is destroyed. A device without modem-status inputs reports both off and
    // never calls `changed`.
    virtual ModemLines watchInputLines(std::function<void(ModemLines)> changed) = 0;

    // `lost` runs once when the device goes away while open (an adapter unplugged, a hang-up),
    // on the UI thread or on the thread watching the input lines.
    virtual void onLost(std::function<void()> lost) = 0;
};

// Where serial devices come from: the system's ports, or a fake in tests.
class SerialBackend {
public:
    virtual ~SerialBackend() = default;
    virtual QStringList availablePorts() const = 0;
    // Opens the port exclusively at 9600 baud, 8N1, no flow control. A port that is missing
    // or held elsewhere raises Error naming the port and the system's reason.
    virtual std::unique_ptr<SerialDevice> open(const QString& name) = 0;
};

using SerialBackends = Installed<SerialBackend>;

// The failure of one port operation: "Cannot open port ttyUSB0: No such file or directory".
Error serialError(const QString& action, const QString& port, const QString& reason);
extern const QString openPortAction; // "open port"
QString lineAction(const char* line, bool on); // "raise RTS on port", "lower DTR on port"

} // namespace platform
