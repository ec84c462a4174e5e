#pragma once

#include <QComboBox>
#include <QPointer>

namespace platform {

class SerialPort;

// Lists the system's serial ports, sorted by name. The operator's pick names the bound port
// at once (which reopens it when it is open); a selection made by code does nothing.
class PortChooser : public QComboBox {
    Q_OBJECT
public:
    explicit PortChooser(QWidget* parent = nullptr);

    // Selects the port's current name when it is listed, else nothing.
    void bindPort(SerialPort* port);

    // Selects the item of exactly this name and names the port as the operator's pick does.
    // A name that is not listed changes nothing and answers false.
    bool selectPort(const QString& name);

private:
    void applyPick(const QString& name);

    QPointer<SerialPort> port_;
};

} // namespace platform
