#pragma once

#include <QComboBox>
#include <QPointer>
#include <functional>

namespace platform {

class SerialPort;

// Lists the system's serial ports, sorted by name, afresh each time the list drops down. The
// operator's pick names the bound port at once (which reopens it when it is open); a
// selection made by code does nothing.
class PortChooser : public QComboBox {
    Q_OBJECT
public:
    explicit PortChooser(QWidget* parent = nullptr);

    // Selects the port's current name when it is listed, else nothing.
    void bindPort(SerialPort* port);

    // Selects the item of exactly this name and names the port as the operator's pick does.
    // A name that is not listed changes nothing and answers false; it is awaited and selected
    // when a later list holds it, unless the operator picks a port first.
    bool selectPort(const QString& name);

    // An operator's pick that `allowed` refuses names nothing, and the port's name is shown
    // again. The check may show a box; a selection made by code is not checked.
    void setPickCheck(std::function<bool(const QString&)> allowed)
    {
        pickAllowed_ = std::move(allowed);
    }

    // The name selectPort() awaits, or empty.
    QString awaitedPort() const { return awaited_; }

    void showPopup() override;

private:
    void listPorts();
    void applyPick(const QString& name);
    void operatorPicked(const QString& name);
    void showPortName();

    QPointer<SerialPort> port_;
    QString awaited_;
    std::function<bool(const QString&)> pickAllowed_;
};

} // namespace platform
