#pragma once

#include <QComboBox>
#include <QPointer>

namespace platform {

class ComPort;

// Lists the system's serial ports, sorted by name. The operator's pick names the bound port
// at once (which reopens it when it is open); a selection made by code does nothing.
class ComComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComComboBox(QWidget* parent = nullptr);

    // Selects the port's current name when it is listed, else nothing.
    void bindPort(ComPort* port);

    // Selects the item of exactly this name and names the port as the operator's pick does.
    // A name that is not listed changes nothing and answers false.
    bool selectPort(const QString& name);

private:
    void applyPick(const QString& name);

    QPointer<ComPort> port_;
};

} // namespace platform
