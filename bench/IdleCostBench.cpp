// The running program's cost at idle with all three chains active (microphone to radio, and the
// monitor chain from the radio's receive audio to the speakers): its CPU time over 20 s as a
// share of one core, with the sound server's own share beside it.
#include "RunningStation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

constexpr int settleSeconds = 3;
constexpr int measureSeconds = 20;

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
    QElapsedTimer elapsed;
    elapsed.start();
    QThread::sleep(measureSeconds);
    const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    const double program = (cpuSeconds(programPid) - programBefore) / seconds * 100;
    const double server = (cpuSeconds(serverPid) - serverBefore) / seconds * 100;
    const QByteArray captures = station.pulse().pactl({"list", "short", "source-outputs"});
    const QByteArray playbacks = station.pulse().pactl({"list", "short", "sink-inputs"});
    std::printf("streams: %lld capture, %lld playback\n",
        static_cast<long long>(captures.count('\n')),
        static_cast<long long>(playbacks.count('\n')));
    std::printf("vexolan: %.2f %% of one core over %d s\n", program, measureSeconds);
    std::printf("sound server (for reference): %.2f %% of one core\n", server);
    return 0;
}
