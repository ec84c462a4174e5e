#pragma once

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

// A private Xvfb on a display number it chooses itself, stopped when this object goes.
class XvfbServer {
public:
    explicit XvfbServer(QSize screenSize = QSize(1280, 1024));
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it accepts clients; false with errorString() if not.
    bool start();
    void stop();

    // The DISPLAY value of the running server, such as ":3".
    QString display() const { return display_; }
    QString errorString() const { return error_; }

private:
    bool fail(const QString& reason);
    QString serverLog() const;

    QSize screenSize_;
    QTemporaryDir dir_;
    pid_t pid_ = -1;
    QString display_;
    QString error_;
};
