#pragma once

#include "PrivatePulse.h"
#include "XvfbServer.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The built program running as an operator's desktop runs it: its own X server, a private sound
// server with one null sink per device it uses, and a working directory holding its settings.
//
// Devices: the microphone is the monitor of "Vexolan MicFeed", the radio's receive audio the
// monitor of "Vexolan RxFeed"; the program plays into "Vexolan Radio" and, for the monitor
// chain, into "Vexolan Speakers". Feed a device by playing into its sink (micfeed, rxfeed).
class RunningStation {
public:
    static inline const QString micFeed = QStringLiteral("Vexolan MicFeed");
    static inline const QString rxFeed = QStringLiteral("Vexolan RxFeed");

    struct Chains {
        bool monitor = false; // "Radio On" stored as checked
    };

    explicit RunningStation(Chains chains);
    ~RunningStation();
    RunningStation(const RunningStation&) = delete;
    RunningStation& operator=(const RunningStation&) = delete;

    // Empty once the program runs with every stream of its chains open; else what went wrong.
    const QString& failure() const { return failure_; }

    PrivatePulse& pulse() { return pulse_; }
    qint64 programPid() const { return program_.processId(); }

private:
    bool fail(const QString& reason);
    void writeSettings(Chains chains);
    bool streamsOpen(int captures, int playbacks) const;

    XvfbServer x11_;
    PrivatePulse pulse_;
    QTemporaryDir dir_;
    QProcess program_;
    QString failure_;
};

// CPU time a process has used (user and system), in seconds.
double cpuSeconds(qint64 pid);
