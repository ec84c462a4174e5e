/*
 * Starts the built program the way an operator's desktop runs it, with its own X server, a private
 * sound server holding two null sinks, and a temporary directory holding its settings and icons.
 * It then polls the sound server until the program has opened enough capture and playback streams.
 * The constructor runs its steps in a fixed order and stops at the first one that fails. Any
 * failure is kept in failure_ through fail(), which also keeps the temporary directory so
 * program.log can still be read. cpuSeconds reads a process's used CPU time from /proc for the
 * benchmarks to compare.
 */
#include "RunningStation.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <unistd.h>

namespace {

// Each of the two waits in the constructor gets this full 20 s on its own: one for the process to
// start and one for its streams to open, so the worst case is about 40 s.
constexpr int startTimeoutMs = 20000;

// Builds the pactl arguments that load one null sink. The description sits in single quotes inside
// double quotes so that a name with a space, such as "Vexolan MicFeed", stays one property value.
QStringList nullSink(const QString& name, const QString& description)
{
    return {"load-module", "module-null-sink", "sink_name=" + name,
        "sink_properties=\"device.description='" + description + "'\""};
}

// pactl's short listings print one line per object, so the number of newlines is the number of
// streams; empty output gives 0.
int lineCount(const QByteArray& text)
{
    return static_cast<int>(text.count('\n'));
}

} // namespace

// The XXXXXX in the template is replaced by a unique suffix when the directory is made. On a
// failed step the constructor returns early, so members after that step are never started and the
// destructor finds no running program.
RunningStation::RunningStation(Chains chains) : dir_(QStringLiteral("/tmp/vexolan-station-XXXXXX"))
{
    // The X server comes first because the program's DISPLAY is taken from it below.
    if (!x11_.start()) {
        fail(x11_.errorString());
        return;
    }
    // A non-empty failure means the private sound server did not come up, and the sinks below
    // could not be loaded.
    if (!pulse_.failure().isEmpty()) {
        fail(pulse_.failure());
        return;
    }
    // One null sink for each fed device. The pactl results are not checked here; a missing sink
    // shows up later as streams that never open.
    for (const auto& [name, description] : {std::pair {QStringLiteral("micfeed"), micFeed},
             std::pair {QStringLiteral("rxfeed"), rxFeed}})
        pulse_.pactl(nullSink(name, description));
    // This must run before the icon copies and the working directory below, because writeSettings
    // is what creates the Vexolan directory. It also puts Config.cfg in place before the program
    // can read it.
    writeSettings(chains);

    const QString workdir = dir_.filePath("Vexolan");
    // Copy failures are ignored; the program still starts without its icons.
    for (const char* icon : {"IconoGeneral.ico", "IconoGeneralRojo.ico"})
        QFile::copy(QStringLiteral(VEXOLAN_RESOURCES "/") + icon, workdir + "/" + icon);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x11_.display());
    // Dropped so that a platform such as offscreen, inherited from the caller, does not keep the
    // program off the private X server.
    environment.remove("QT_QPA_PLATFORM");
    program_.setProcessEnvironment(environment);
    program_.setWorkingDirectory(workdir);
    // Standard output and standard error both go into the single program.log named in the failure
    // messages.
    program_.setStandardOutputFile(dir_.filePath("program.log"));
    program_.setStandardErrorFile(dir_.filePath("program.log"));
    program_.start(QStringLiteral(VEXOLAN_PROGRAM), {});
    if (!program_.waitForStarted(startTimeoutMs)) {
        fail("the program did not start: " + program_.errorString());
        return;
    }
    // With the monitor chain on, the program plays into both Radio and Speakers and captures both
    // feeds, so 2 and 2 are needed; otherwise 1 and 1.
    const int playbacks = chains.monitor ? 2 : 1;
    const int captures = chains.monitor ? 2 : 1;
    // The deadline starts here, so the stream wait gets its own 20 s after the process has
    // started.
    QDeadlineTimer deadline(startTimeoutMs);
    while (!streamsOpen(captures, playbacks)) {
        // A program that has exited will never open its streams, so the loop stops at once rather
        // than waiting out the deadline.
        if (deadline.hasExpired() || program_.state() != QProcess::Running) {
            fail("the program's streams did not open; see " + dir_.filePath("program.log"));
            return;
        }
        // Polling at 50 ms gives at most about 400 pactl rounds before the deadline.
        QThread::msleep(50);
    }
}

// The destructor body runs before the members are destroyed, so the program is killed while its X
// server and sound server still exist. The temporary directory is then removed unless fail()
// turned auto-removal off.
RunningStation::~RunningStation()
{
    if (program_.state() == QProcess::Running) {
        program_.kill();
        // The wait is capped at 5 s, so the destructor cannot hang on a process that does not die.
        program_.waitForFinished(5000);
    }
}

// Keeping the directory leaves program.log and Config.cfg behind for inspection. The false return
// value is not used by the constructor.
bool RunningStation::fail(const QString& reason)
{
    failure_ = reason;
    dir_.setAutoRemove(false);
    return false;
}

// If Config.cfg cannot be opened the method returns silently, and the program starts without these
// settings.
void RunningStation::writeSettings(Chains chains)
{
    QDir(dir_.path()).mkpath("Vexolan");
    QFile settings(dir_.filePath("Vexolan/Config.cfg"));
    if (!settings.open(QIODevice::WriteOnly))
        return;
    // Lines end in CRLF. Input is the MicFeed monitor and output the Radio sink; the Cruze pair is
    // the RxFeed monitor and Speakers, and Cruze is 1 only when the monitor chain is on. Vox, Mic
    // and Msg are fixed at 20 and RBeep at 0.
    const QString lines = QStringLiteral("Vox=20\r\nMic=20\r\nMsg=20\r\nRBeep=0\r\nAudioIn=%1\r\n"
                                         "AudioOut=%2\r\nAudioInCruze=%3\r\nAudioOutCruze=%4\r\n"
                                         "Cruze=%5\r\n")
                              .arg(PrivatePulse::monitorOf(micFeed), PrivatePulse::radio,
                                  PrivatePulse::monitorOf(rxFeed), PrivatePulse::speakers,
                                  chains.monitor ? "1" : "0");
    settings.write(lines.toUtf8());
}

// Source-outputs are capture streams and sink-inputs are playback streams on the private server.
// The test is >=, so extra streams still count as open.
bool RunningStation::streamsOpen(int captures, int playbacks) const
{
    // Called before the benchmark opens streams of its own.
    return lineCount(pulse_.pactl({"list", "short", "source-outputs"})) >= captures
        && lineCount(pulse_.pactl({"list", "short", "sink-inputs"})) >= playbacks;
}

// Returns 0 when the stat file cannot be opened, for example once the process has gone.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    // The name field may hold spaces: count the fields from its closing parenthesis.
    const QByteArray line = stat.readAll();
    // Skipping ") " makes index 0 the state field, the third field overall.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Indices 11 and 12 are utime and stime, fields 14 and 15 of the stat line, both counted in
    // clock ticks. A short line makes value() return empty arrays, which read as 0.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    // Ticks are converted to seconds, for example 250 ticks at 100 ticks per second give 2.5 s.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}
