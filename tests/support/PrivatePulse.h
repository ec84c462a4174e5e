#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A PulseAudio daemon of the test's own, in a temporary directory, with two null sinks
// ("Vexolan Speakers", the default, and "Vexolan Radio") and a null source ("Vexolan Microphone",
// the default). While it runs, PULSE_SERVER points this process's clients at it.
class PrivatePulse {
public:
    static inline const QString speakers = QStringLiteral("Vexolan Speakers");
    static inline const QString radio = QStringLiteral("Vexolan Radio");
    static inline const QString microphone = QStringLiteral("Vexolan Microphone");
    static QString monitorOf(const QString& sink) { return QStringLiteral("Monitor of ") + sink; }

    PrivatePulse();
    ~PrivatePulse();
    PrivatePulse(const PrivatePulse&) = delete;
    PrivatePulse& operator=(const PrivatePulse&) = delete;

    // Empty when the daemon answers, else what went wrong.
    const QString& failure() const { return failure_; }

    // Runs pactl against the daemon and returns its output.
    QByteArray pactl(const QStringList& arguments) const;
    enum class Direction { Capture, Output };
    // The server's name of the device under the first stream of a direction ("speakers",
    // "radio", "microphone", "radio.monitor"); empty when there is none.
    QString deviceOfOurStream(Direction direction) const;

    // Plays raw 44100 Hz stereo samples into a sink (its server name) with pacat, in the
    // background; waitForPlayers() waits until every such playback has ended.
    void play(const QString& sink, const QByteArray& stereoSamples);
    bool waitForPlayers();

    // Stops the daemon (SIGSTOP), so that it still holds its connections but answers nothing,
    // and lets it go on (SIGCONT).
    void pause();
    void resume();
    // Ends the daemon and starts a new one on the same address; failure() tells how that went.
    void restart();
    qint64 daemonPid() const { return daemon_.processId(); }

private:
    bool answers() const;
    void signalDaemon(int signal);
    void startDaemon();
    void stopDaemon();
    QString serverAddress() const;

    QTemporaryDir dir_;
    QProcess daemon_;
    std::vector<std::unique_ptr<QProcess>> players_;
    QByteArray previousServer_;
    QString failure_;
};
