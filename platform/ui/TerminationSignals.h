#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that built this object, so
// that a logout, a shutdown or Ctrl+C can release the transmitter and save the settings.
// One instance at a time; the default handlers come back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Without a socket for the handlers (no descriptors left) the signals keep their defaults.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
