// The running program's cost at idle with all three chains active (microphone to radio, and the
// monitor chain from the radio's receive audio to the speakers): its CPU time over 20 s as a
// share of one core, each busy thread's share and wake-ups, and the sound server's own share.
#include "RunningStation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QThread>
#include <cstdio>

namespace {

constexpr int settleSeconds = 3;
constexpr int measureSeconds = 20;

struct ThreadUse {
    QByteArray name;
    double runSeconds = 0;
    long long wakeUps = 0; // voluntary context switches: each is a sleep ended by a wake-up
};

QByteArray readTaskFile(const QString& task, const char* file)
{
    QFile text(task + "/" + file);
    return text.open(QIODevice::ReadOnly) ? text.readAll() : QByteArray();
}

// Every thread of the process by id, with its run time in nanoseconds from the scheduler.
QMap<QString, ThreadUse> threadUses(qint64 pid)
{
    QMap<QString, ThreadUse> uses;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = tasks.filePath(id);
        ThreadUse use {.name = readTaskFile(task, "comm").trimmed(),
            .runSeconds = readTaskFile(task, "schedstat").split(' ').value(0).toDouble() / 1e9};
        for (const QByteArray& line : readTaskFile(task, "status").split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                use.wakeUps = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        uses.insert(id, use);
    }
    return uses;
}

void printThreadUses(
    const QMap<QString, ThreadUse>& before, const QMap<QString, ThreadUse>& after, double seconds)
{
    for (auto thread = after.cbegin(); thread != after.cend(); ++thread) {
        const ThreadUse start = before.value(thread.key(), ThreadUse {});
        const double share = (thread->runSeconds - start.runSeconds) / seconds * 100;
        const double wakeUps = static_cast<double>(thread->wakeUps - start.wakeUps) / seconds;
        if (share >= 0.01 || wakeUps >= 1)
            std::printf("  thread %-16s %5.2f %% %7.1f wake-ups/s\n", thread->name.constData(),
                share, wakeUps);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RunningStation station({.monitor = true});
    if (!station.failure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(station.failure()));
        return 1;
    }
    QThread::sleep(settleSeconds);
    const qint64 programPid = station.programPid();
    const qint64 serverPid = station.pulse().daemonPid();
    const double programBefore = cpuSeconds(programPid);
    const double serverBefore = cpuSeconds(serverPid);
    const QMap<QString, ThreadUse> threadsBefore = threadUses(programPid);
    QElapsedTimer elapsed;
    elapsed.start();
    QThread::sleep(measureSeconds);
    const QMap<QString, ThreadUse> threadsAfter = threadUses(programPid);
    const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    const double program = (cpuSeconds(programPid) - programBefore) / seconds * 100;
    const double server = (cpuSeconds(serverPid) - serverBefore) / seconds * 100;
    const QByteArray captures = station.pulse().pactl({"list", "short", "source-outputs"});
    const QByteArray playbacks = station.pulse().pactl({"list", "short", "sink-inputs"});
    std::printf("streams: %lld capture, %lld playback\n",
        static_cast<long long>(captures.count('\n')),
        static_cast<long long>(playbacks.count('\n')));
    std::printf("vexolan: %.2f %% of one core over %d s\n", program, measureSeconds);
    printThreadUses(threadsBefore, threadsAfter, seconds);
    std::printf("sound server (for reference): %.2f %% of one core\n", server);
    return 0;
}
