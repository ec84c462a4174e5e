#pragma once

#include "platform/serial/SerialBackend.h"

namespace platform {

// The system's serial ports through QSerialPort, with the modem lines driven by ioctls.
// Port names are those QSerialPortInfo lists ("ttyUSB0"); a full device path also opens.
class QtSerialBackend final : public SerialBackend {
public:
    QStringList availablePorts() const override;
    std::unique_ptr<SerialDevice> open(const QString& name) override;
};

} // namespace platform
