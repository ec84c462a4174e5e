/*
 * Keeps a port name and an open flag in memory: open() and close() emit connectionChanged only
 * when the flag flips, setPort() never reopens, and the RTS and DTR setters do nothing.
 */
#pragma once
// Temporary stand-in until the serial layer lands.
#include <QObject>
#include <QString>
namespace platform {
class ComPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString port() const { return port_; }
    void setPort(const QString& name) { port_ = name; }
    bool connected() const { return open_; }
    void setConnected(bool on) { on ? open() : close(); }
    void open() { if (!open_) { open_ = true; emit connectionChanged(true); } }
    void close() { if (open_) { open_ = false; emit connectionChanged(false); } }
    void setRTS(bool) {}
    void setDTR(bool) {}
signals:
    void connectionChanged(bool open);
    void ctsChanged(bool on);
    void dsrChanged(bool on);
private:
    QString port_;
    bool open_ = false;
};
}
