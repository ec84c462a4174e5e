// The microphone chain as the main window wires it (DC remover, 8 kHz low-pass, amplifier, peak
// meter) on 44.1 kHz stereo in 10 ms blocks. "realtime" is seconds of audio per second of work.
#include "platform/audio/Amplifier.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/DcRemover.h"
#include "platform/audio/PeakMeter.h"
#include "platform/ui/BarValue.h"
#include "platform/ui/Clock.h"
#include "platform/ui/SegmentTextValue.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace platform;

// Lets the benchmark hand a block straight to the head of the chain through deliver.
class BlockSource final : public AudioSource {
public:
    void push(const AudioBlock& block) { deliver(block); }
};

// Interleaved stereo with the right channel the negation of the left. The 12 kHz part lies above
// the low-pass's 8 kHz cut, and the 500 offset gives the DC remover work.
std::vector<Sample> voiceLikeBlock(std::size_t frames)
{
    std::vector<Sample> samples;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / sampleRate;
        const double value = 8000 * std::sin(2 * std::numbers::pi * 440 * t)
            + 3000 * std::sin(2 * std::numbers::pi * 12000 * t) + 500;
        samples.push_back(saturate(value));
        samples.push_back(saturate(-value));
    }
    return samples;
}

void MicrophoneChain(benchmark::State& state)
{
    const auto frames = static_cast<std::size_t>(state.range(0));
    QtClock clock; // the bar stamps every level it is delivered
    // Installed globally, then removed at the end of this function, so no later run keeps a
    // pointer to this stack object.
    Clocks::install(&clock);
    BlockSource capture;
    DcRemover dcRemover;
    LowPass lowPass;
    lowPass.setEnabled(true);
    Amplifier amplifier;
    amplifier.setCoefficient(3);
    PeakMeter meter;
    SegmentTextValue text;
    BarValue bar;
    meter.setDisplay(0, &text);
    meter.setDisplay(1, &bar);
    // The order of the links gives the processing order: capture, then DC remover, low-pass,
    // amplifier, and meter.
    dcRemover.connectInput(&capture);
    lowPass.connectInput(&dcRemover);
    amplifier.connectInput(&lowPass);
    meter.connectInput(&amplifier);

    const auto samples = voiceLikeBlock(frames);
    for (auto _ : state) {
        capture.push({samples});
        benchmark::DoNotOptimize(bar.value());
    }
    // With 441 frames (10 ms at 44.1 kHz), each iteration is 0.01 s of audio. kIsRate divides the
    // total by the measured time, giving seconds of audio per second of work.
    const double seconds
        = static_cast<double>(frames) * static_cast<double>(state.iterations()) / sampleRate;
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * state.iterations());
    Clocks::install(nullptr);
}

// The two sizes are a 10 ms block and a 100 ms one.
BENCHMARK(MicrophoneChain)->Arg(441)->Arg(4410);

} // namespace
