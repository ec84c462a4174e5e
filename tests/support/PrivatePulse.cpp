/*
 * Runs and controls a PulseAudio daemon private to the tests. The constructor confines the
 * daemon's environment to a temporary directory, starts it on a unix socket there and points
 * PULSE_SERVER at that socket. The destructor kills the players, restores PULSE_SERVER and stops
 * the daemon. Queries go through pactl with an explicit --server, and playback goes through pacat
 * processes owned by players_.
 */
#include "PrivatePulse.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>

namespace {

// Builds a module line, e.g. nullSink("radio", radio) names the sink radio and describes it as
// Vexolan Radio.
QString nullSink(const char* name, const QString& description)
{
    return QStringLiteral(
        "module-null-sink sink_name=%1 sink_properties=\"device.description='%2'\"")
        .arg(QLatin1String(name), description);
}

} // namespace

PrivatePulse::PrivatePulse() : dir_(QStringLiteral("/tmp/vexolan-pulse-XXXXXX"))
{
    // Only PATH is kept. HOME and the XDG directories point into the temporary directory, which
    // keeps the daemon away from the user's configuration and runtime socket.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", dir_.path());
    environment.insert("XDG_RUNTIME_DIR", dir_.path());
    environment.insert("XDG_CONFIG_HOME", dir_.path());
    daemon_.setProcessEnvironment(environment);
    daemon_.setStandardOutputFile(QProcess::nullDevice());
    // Appended, so a restarted daemon's log keeps what the first one wrote.
    daemon_.setStandardErrorFile(dir_.filePath("daemon.log"), QIODevice::Append);
    startDaemon();
    // Saved so the destructor can put it back.
    previousServer_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", serverAddress().toUtf8());
}

PrivatePulse::~PrivatePulse()
{
    for (const auto& player : players_) {
        player->kill();
        player->waitForFinished(5000);
    }
    if (previousServer_.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previousServer_);
    stopDaemon();
}

void PrivatePulse::startDaemon()
{
    // As root the daemon only warns when it is not told --system; -n loads no default setup.
    daemon_.start("pulseaudio",
        {"--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "-n", "--disable-shm=yes",
            "--realtime=no", "--high-priority=no", "--log-target=stderr",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + dir_.filePath("native"),
            "--load=" + nullSink("speakers", speakers), "--load=" + nullSink("radio", radio),
            "--load=module-null-source source_name=microphone description='" + microphone + "'"});
    QDeadlineTimer deadline(10000);
    // Polls every 20 ms for up to 10 s, and a daemon that has exited ends the wait at once. The
    // directory is kept so daemon.log can still be read.
    while (!answers()) {
        if (deadline.hasExpired() || daemon_.state() == QProcess::NotRunning) {
            failure_ = "the private pulseaudio did not start; see " + dir_.filePath("daemon.log");
            dir_.setAutoRemove(false);
            return;
        }
        QThread::msleep(20);
    }
    pactl({"set-default-sink", "speakers"});
    pactl({"set-default-source", "microphone"});
}

void PrivatePulse::stopDaemon()
{
    resume(); // a stopped daemon would not end on the signal below
    daemon_.terminate();
    // SIGTERM comes first; if the daemon has not ended after 5 s, SIGKILL follows.
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

void PrivatePulse::restart()
{
    stopDaemon();
    startDaemon();
}

QString PrivatePulse::serverAddress() const
{
    return "unix:" + dir_.filePath("native");
}

QByteArray PrivatePulse::pactl(const QStringList& arguments) const
{
    QProcess process;
    process.start("pactl", QStringList {"--server=" + serverAddress()} + arguments);
    process.waitForFinished(5000);
    // A non-zero exit gives an empty result, so callers read emptiness as failure.
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

bool PrivatePulse::answers() const
{
    return !pactl({"info"}).isEmpty();
}

QString PrivatePulse::deviceOfOurStream(Direction direction) const
{
    const bool output = direction == Direction::Output;
    // Streams: "<index>\t<device index>\t..."; devices: "<index>\t<name>\t...".
    const QByteArray streams = pactl({"list", "short", output ? "sink-inputs" : "source-outputs"});
    // Takes the second field of the first stream line: from "5\t1\t..." it takes "1", then the
    // device line "1\tradio\t..." gives "radio". With no streams the field is empty and nothing
    // matches.
    const QByteArray deviceIndex = streams.split('\n').first().split('\t').value(1);
    for (const QByteArray& line :
        pactl({"list", "short", output ? "sinks" : "sources"}).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (!deviceIndex.isEmpty() && fields.value(0) == deviceIndex)
            return QString::fromUtf8(fields.value(1));
    }
    return QString();
}

void PrivatePulse::play(const QString& sink, const QByteArray& stereoSamples)
{
    // From a file, so that a long playback goes on without this process feeding a pipe.
    const QString file = dir_.filePath(QStringLiteral("play-%1.raw").arg(players_.size()));
    QFile samples(file);
    // A file that cannot be written starts no player.
    if (!samples.open(QIODevice::WriteOnly) || samples.write(stereoSamples) != stereoSamples.size())
        return;
    samples.close();
    auto* player = new QProcess;
    players_.emplace_back(player);
    player->setStandardOutputFile(QProcess::nullDevice());
    player->start("pacat",
        {"--server=" + serverAddress(), "--playback", "--device=" + sink, "--raw", "--format=s16le",
            "--rate=44100", "--channels=2", "--latency-msec=100", file});
    player->waitForStarted(5000);
}

bool PrivatePulse::waitForPlayers()
{
    bool all = true;
    for (const auto& player : players_)
        all = player->waitForFinished(10000) && all;
    return all;
}

void PrivatePulse::signalDaemon(int signal)
{
    // processId is 0 when the daemon is not running, and then no signal is sent.
    if (daemon_.processId() > 0)
        ::kill(static_cast<pid_t>(daemon_.processId()), signal);
}

void PrivatePulse::pause()
{
    signalDaemon(SIGSTOP);
}

void PrivatePulse::resume()
{
    signalDaemon(SIGCONT);
}
