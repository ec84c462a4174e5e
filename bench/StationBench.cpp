// The program's own cost on the fake platform: a key-and-release cycle through the shared
// keying routines, and a message press up to its first decoded block in the message chain.
#include "BenchMedia.h"
#include "FakeStation.h"
#include "console/VexolanProyectoSeguridad.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

FakeStation* station = nullptr;

// Notes when a block reaches the message chain.
class FirstBlock final : public platform::AudioSink {
public:
    bool arrived = false;

protected:
    void receive(const platform::AudioBlock&) override { arrived = true; }
};

void keyAndRelease(benchmark::State& state)
{
    TFormularioPrincipal& main = station->station();
    for (auto _ : state) {
        main.connectKeyingPort(main.noPortMessage());
        main.KeyTransmitter(TFormularioPrincipal::KeyingOpen::PrepareKeying);
        main.ReleaseTransmitter(TFormularioPrincipal::RogerBeep::RbAndTx);
        state.PauseTiming();
        station->log.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(keyAndRelease)->Unit(benchmark::kMicrosecond);

void messagePressToFirstBlock(benchmark::State& state)
{
    TFormularioPrincipal& main = station->station();
    main.OpenDialog1.FileName = tenMinuteMp3();
    main.MessageMissing[0] = false;
    main.MessageLoaded[0] = true;
    FirstBlock sink;
    sink.connectInput(&main.ALAmplifier2);
    for (auto _ : state) {
        sink.arrived = false;
        main.Mensaje1->click();
        if (!sink.arrived)
            state.SkipWithError("no audio reached the message chain");
        state.PauseTiming();
        main.Mensaje1->click(); // stops it
        station->log.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(messagePressToFirstBlock)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FakeStation fake;
    fake.startOnPort(false);
    station = &fake;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
