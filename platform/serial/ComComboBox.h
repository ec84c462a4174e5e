#pragma once
// Temporary stand-in until the serial layer lands.
#include "platform/serial/ComPort.h"
#include <QComboBox>
namespace platform {
class ComComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void bindPort(ComPort* port) { port_ = port; }
    bool selectPort(const QString& name) { int i = findText(name); if (i < 0) return false; setCurrentIndex(i); port_->setPort(name); return true; }
private:
    ComPort* port_ = nullptr;
};
}
