#pragma once

#include <QDialog>

namespace platform {
class SerialPort;
}

class ExternalPttDialog : public QDialog {
    Q_OBJECT
public:
    ExternalPttDialog();
    ~ExternalPttDialog() override;

    // The external switch's serial port.
    platform::SerialPort* switchPort;
};

extern ExternalPttDialog* externalPttDialog;
