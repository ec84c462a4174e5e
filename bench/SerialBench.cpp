// Keying cost on a real pseudo-terminal: open the port, raise RTS, close it. A pseudo-terminal
// has no modem lines, so the program restarts itself with the test library that emulates them.
#include "PseudoTerminal.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/serial/SerialPort.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

void keyingBenchmark(benchmark::State& state, bool raise)
{
    PseudoTerminal pty;
    platform::QtSerialBackend backend;
    platform::SerialBackends::install(&backend);
    platform::SerialPort port;
    port.setPort(pty.path());
    try {
        for (auto _ : state) {
            port.open();
            if (raise)
                port.setRTS(true);
            port.close();
        }
    } catch (const platform::Error& error) {
        state.SkipWithError(error.what());
    }
    platform::SerialBackends::install(nullptr);
}

void BM_OpenRaiseClose(benchmark::State& state)
{
    keyingBenchmark(state, true);
}
BENCHMARK(BM_OpenRaiseClose);

void BM_OpenClose(benchmark::State& state)
{
    keyingBenchmark(state, false);
}
BENCHMARK(BM_OpenClose);

void preloadModemLines(char** argv)
{
#ifdef VEXOLAN_FAKE_MODEM_LINES
    if (dlsym(RTLD_DEFAULT, "vexolan_fake_modem_set_inputs"))
        return;
    ::setenv("LD_PRELOAD", VEXOLAN_FAKE_MODEM_LINES, 1);
    ::execv("/proc/self/exe", argv);
    std::perror("bench_serial: restart with the modem-line library");
#else
    (void)argv;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    preloadModemLines(argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
