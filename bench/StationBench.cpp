// The program's own cost on the fake platform: a key-and-release cycle through the shared
// keying routines, a message press up to its first decoded block in the message chain, and one
// VOX level test.
#include "BenchMedia.h"
#include "FakeStation.h"
#include "platform/audio/MessageStream.h"
#include "platform/audio/PeakMeter.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

FakeStation* station = nullptr;

// The period of the VOX level test.
constexpr int voxLevelTestMs = 5;

// Notes when a block reaches the message chain.
class FirstBlock final : public platform::AudioSink {
public:
    bool arrived = false;

protected:
    void receive(const platform::AudioBlock&) override { arrived = true; }
};

void keyAndRelease(benchmark::State& state)
{
    KeyingLine& line = station->station().keyingLine();
    for (auto _ : state) {
        line.connect();
        line.key(KeyingLine::Opening::EndingRepeatLoop);
        line.release(KeyingLine::RogerBeep::WhenOnAndKeyed);
        state.PauseTiming();
        station->log.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(keyAndRelease)->Unit(benchmark::kMicrosecond);

void messagePressToFirstBlock(benchmark::State& state)
{
    ConsoleView& ui = station->ui();
    station->fileDialogs.chooseNext(tenMinuteMp3());
    ui.loadMessageActions[0]->trigger();
    FirstBlock sink;
    sink.connectInput(&station->station().audio().messagePlayer());
    for (auto _ : state) {
        sink.arrived = false;
        ui.messageButtons[0]->click();
        // The first block goes out at the playback's first tick; here the decoding ahead runs
        // on this thread too.
        station->clock.advance(platform::MessageStream::tickMs);
        if (!sink.arrived)
            state.SkipWithError("no audio reached the message chain");
        state.PauseTiming();
        ui.messageButtons[0]->click(); // stops it
        station->log.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(messagePressToFirstBlock)->Unit(benchmark::kMillisecond);

// A quiet tick of the level test, the test's usual case: no keying, the release delay keeps
// counting. The tick comes from the clock, whose dispatch (and the other timers due now and
// then) is part of the cost.
void voxQuietLevelTest(benchmark::State& state)
{
    ConsoleView& ui = station->ui();
    station->station().audio().microphoneLevel().deliverLevel(platform::PeakMeter::silenceLevel,
        platform::PeakMeter::silenceLevel, platform::PeakMeter::fullScaleLevel);
    ui.voxSlider->setValue(12);
    ui.voxCheck->setChecked(true);
    for (auto _ : state)
        station->clock.advance(voxLevelTestMs);
    ui.voxCheck->setChecked(false);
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
