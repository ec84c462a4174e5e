#pragma once

#include <QDialog>

namespace platform {
class ComPort;
}

class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6();
    ~TForm6() override;

    // The external switch's serial port.
    platform::ComPort* ComPort1;
};

extern TForm6* Form6;
