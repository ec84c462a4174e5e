// The external switch's delay: from a CTS edge on the switch's port to the keying line raised,
// through the program's own line watcher and handlers. Two pseudo-terminals stand in for the
// ports, with the test library that emulates their modem lines (the program restarts itself
// with it) and counts line changes as a serial driver does.
#include "FakeModemLines.h"
#include "FakeStation.h"
#include "PseudoTerminal.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/serial/SerialPort.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

FakeStation* station = nullptr;

struct Ports {
    PseudoTerminal keying;
    PseudoTerminal switchTty;
};
Ports* ports = nullptr;

// Connects the switch with OK in its dialog; false when the port did not open.
bool connectSwitch()
{
    platform::SerialPort& switchPort = station->station().externalSwitch().port();
    station->modals.whileOpen([&switchPort](QDialog& dialog) {
        switchPort.setPort(ports->switchTty.path());
        dialog.findChild<QPushButton*>("okButton")->click();
    });
    station->ui().externalPttAction->trigger();
    return switchPort.connected();
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void switchEdgeToKeyingLine(benchmark::State& state)
{
    using fakeModemLines::countChanges, fakeModemLines::outputs, fakeModemLines::setInputs;
    const QByteArray keyingPath = ports->keying.path().toLocal8Bit();
    const QByteArray switchPath = ports->switchTty.path().toLocal8Bit();
    Station& engines = station->station();
    // The driver counts changes and wakes a waiter at each (1), or the levels are polled (0).
    countChanges(int(state.range(0)));
    engines.externalSwitch().close();
    if (!connectSwitch()) {
        state.SkipWithError("the switch's port did not open");
        return;
    }
    std::mt19937 random(7);
    // Edges fall anywhere in the watcher's poll interval, never in step with it.
    std::uniform_int_distribution<int> pauseUs(0, 25000);
    std::vector<double> samples;
    bool cts = false;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
        cts = !cts;
        const Clock::time_point edge = Clock::now();
        setInputs(switchPath.constData(), cts, 0);
        while (!(outputs(keyingPath.constData()) & TIOCM_RTS))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const Clock::duration took = Clock::now() - edge;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(milliseconds(took));
        engines.keyingLine().release(KeyingLine::RogerBeep::None);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["worst_ms"] = samples.back();
}
BENCHMARK(switchEdgeToKeyingLine)
    ->ArgName("driverWaits")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void preloadModemLines(char** argv)
{
    if (dlsym(RTLD_DEFAULT, "vexolan_fake_modem_set_inputs"))
        return;
    ::setenv("LD_PRELOAD", VEXOLAN_FAKE_MODEM_LINES, 1);
    ::execv("/proc/self/exe", argv);
    std::perror("bench_switch_latency: restart with the modem-line library");
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    preloadModemLines(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FakeStation fake;
    Ports pseudoTerminals;
    fake.serial.setPorts({QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")});
    fake.startWith("Port=ttyUSB0\r\nPortOp=RTS\r\nRBeep=0\r\nPTTex=1\r\n");
    platform::QtSerialBackend backend;
    platform::SerialBackends::install(&backend);
    fake.station().keyingLine().port().setPort(pseudoTerminals.keying.path());
    station = &fake;
    ports = &pseudoTerminals;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
