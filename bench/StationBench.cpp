// The program's own cost on the fake platform: a key-and-release cycle through the shared
// keying routines, a message press up to its first decoded block in the message chain, and one
// VOX level test.
#include "BenchMedia.h"
#include "FakeStation.h"
#include "console/MainWindow.h"
#include "platform/audio/MessageStream.h"
#include "platform/audio/PeakMeter.h"
#include "platform/ui/LevelBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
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
    MainWindow& main = station->station();
    for (auto _ : state) {
        main.connectKeyingPort(main.noPortMessage());
        main.keyTransmitter(MainWindow::KeyingOpen::PrepareKeying);
        main.releaseTransmitter(MainWindow::RogerBeep::RbAndTx);
        state.PauseTiming();
        station->log.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(keyAndRelease)->Unit(benchmark::kMicrosecond);

void messagePressToFirstBlock(benchmark::State& state)
{
    MainWindow& main = station->station();
    main.messageFileDialogs[0].fileName = tenMinuteMp3();
    main.messageMissing[0] = false;
    main.messageLoaded[0] = true;
    FirstBlock sink;
    sink.connectInput(&main.messageAmplifier);
    for (auto _ : state) {
        sink.arrived = false;
        main.messageButtons[0]->click();
        // The first block goes out at the playback's first tick; here the decoding ahead runs
        // on this thread too.
        station->clock.advance(platform::MessageStream::tickMs);
        if (!sink.arrived)
            state.SkipWithError("no audio reached the message chain");
        state.PauseTiming();
        main.messageButtons[0]->click(); // stops it
        station->log.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(messagePressToFirstBlock)->Unit(benchmark::kMillisecond);

// A quiet tick, the test's usual case: no keying, the release delay keeps counting.
void voxQuietLevelTest(benchmark::State& state)
{
    MainWindow& main = station->station();
    main.micLevelBar->bar().deliverLevel(platform::PeakMeter::silenceLevel,
        platform::PeakMeter::silenceLevel, platform::PeakMeter::fullScaleLevel);
    main.voxSlider->setValue(12);
    main.voxCheck->setChecked(true);
    for (auto _ : state)
        main.onVoxTimerTimeout();
    main.voxCheck->setChecked(false);
    station->log.clear();
}
BENCHMARK(voxQuietLevelTest)->Unit(benchmark::kNanosecond);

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
