/*
 * Feeds test signals through the audio filter stages and checks their gains, their pass-through
 * when disabled and the settings they start with. runThrough wires a Feeder source into the stage
 * and a Probe sink after it, pushes one block and returns whatever reached the probe. gainAt
 * compares the RMS of the left channel's second half before and after the stage. A parameterized
 * suite builds each stage through a factory so that one disabled-stage check covers all of them,
 * and a last test checks the denormal flush on the thread that asked for it.
 */
#include "Signals.h"
#include "platform/audio/Amplifier.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Compressor.h"
#include "platform/audio/DcRemover.h"
#include "platform/audio/Denormals.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <thread>

using namespace platform;

namespace {

// Runs a stage over a signal the way the audio thread does, through its pins.
class Probe final : public AudioSink {
public:
    // Every delivered block is appended in arrival order, so several deliveries from one push
    // still read as one continuous signal.
    std::vector<Sample> received;

protected:
    void receive(const AudioBlock& block) override
    {
        received.insert(received.end(), block.samples.begin(), block.samples.end());
    }
};

class Feeder final : public AudioSource {
public:
    void push(const std::vector<Sample>& samples, int channels = 2)
    {
        // Samples are interleaved with `channels` per frame; runThrough never passes a count, so
        // every test here uses the default of two.
        deliver({samples, channels});
    }
};

std::vector<Sample> runThrough(AudioStage& stage, const std::vector<Sample>& in)
{
    Feeder feeder;
    Probe probe;
    stage.connectInput(&feeder);
    probe.connectInput(&stage);
    feeder.push(in);
    // The stage is unhooked from the feeder, a local that is destroyed when this function returns.
    stage.connectInput(nullptr);
    return probe.received;
}

// Gain in dB of the second half of a long sine (past the filter's settling), left channel.
double gainAt(AudioStage& stage, double frequency)
{
    // 44100 frames at amplitude 10000; only the second half is measured, so the filter's settling
    // is left out.
    const auto in = testsignal::sine(frequency, 10000, 44100);
    const auto out = runThrough(stage, in);
    const auto half = [](const std::vector<Sample>& s) {
        const auto left = testsignal::channel(s, 0);
        return std::vector<Sample>(
            left.begin() + static_cast<std::ptrdiff_t>(left.size() / 2), left.end());
    };
    // An RMS ratio turned into decibels: an output RMS half the input's gives about -6.02 dB.
    return testsignal::decibels(testsignal::rms(half(out)) / testsignal::rms(half(in)));
}

TEST(LowPass, PassesSpeechAndCutsHiss)
{
    LowPass filter;
    filter.setEnabled(true);
    EXPECT_NEAR(gainAt(filter, 1000), 0.0, 0.5);
    EXPECT_LE(gainAt(filter, 15000), -12.0);
    // At the corner frequency, 8000 Hz as the defaults test checks, the gain is -3 dB.
    EXPECT_NEAR(gainAt(filter, 8000), -3.0, 0.5) << "the corner";
}

TEST(HighPass, CutsRumbleAndPassesSpeech)
{
    HighPass filter;
    filter.setEnabled(true);
    EXPECT_NEAR(gainAt(filter, 2000), 0.0, 0.5);
    // 100 Hz lies well below the 500 Hz default corner, so the cut is deep.
    EXPECT_LE(gainAt(filter, 100), -20.0);
}

TEST(DcRemover, RemovesAConstantOffsetAndKeepsTheVoice)
{
    DcRemover remover;
    auto in = testsignal::sine(1000, 8000, 44100);
    // The offset lifts the peaks to 11000; the cast brings the int sum back to Sample.
    for (Sample& s : in)
        s = static_cast<Sample>(s + 3000);
    const auto out = testsignal::channel(runThrough(remover, in), 0);
    // The last 4410 left samples, long after the remover has settled: their mean must be near 0
    // and their RMS near 8000/√2 ≈ 5657.
    const std::vector<Sample> tail(out.end() - 4410, out.end());
    double mean = 0;
    for (Sample s : tail)
        mean += s;
    mean /= static_cast<double>(tail.size());
    EXPECT_NEAR(mean, 0.0, 30.0);
    EXPECT_NEAR(testsignal::rms(tail), 8000 / std::numbers::sqrt2, 100);
}

TEST(Compressor, TurnsLoudPassagesDownAndLeavesQuietOnes)
{
    Compressor compressor;
    compressor.setEnabled(true);
    const auto quiet = testsignal::sine(1000, 3000, 4410); // -20.8 dB, under the -16 dB threshold
    // A signal that stays under the threshold comes out bit for bit.
    EXPECT_EQ(runThrough(compressor, quiet), quiet);
    const auto loud = testsignal::sine(1000, 32000, 4410); // 0 dB: 16 dB over, 12 dB of reduction
    const auto out = runThrough(compressor, loud);
    // 16 dB over the threshold going in and 4 dB over coming out amounts to a 4:1 ratio.
    EXPECT_NEAR(testsignal::decibels(testsignal::rms(out) / testsignal::rms(loud)), -12.0, 1.0);
}

// Every filter, disabled, hands its input on bit for bit.
struct StageCase {
    const char* name;
    std::function<std::unique_ptr<AudioStage>()> make;
};

class DisabledStage : public ::testing::TestWithParam<StageCase> { };

TEST_P(DisabledStage, PassesItsInputUnchanged)
{
    const auto stage = GetParam().make();
    stage->setEnabled(false);
    // Full-scale 15000 Hz with the most negative sample at index 7, so any arithmetic left in the
    // disabled path would change some value.
    auto in = testsignal::sine(15000, 32767, 4410);
    in[7] = -32768;
    EXPECT_EQ(runThrough(*stage, in), in);
}

INSTANTIATE_TEST_SUITE_P(Filters, DisabledStage,
    ::testing::Values(StageCase {"LowPass", [] { return std::make_unique<LowPass>(); }},
        StageCase {"HighPass", [] { return std::make_unique<HighPass>(); }},
        StageCase {"DcRemover", [] { return std::make_unique<DcRemover>(); }},
        StageCase {"Compressor", [] { return std::make_unique<Compressor>(); }},
        StageCase {"Amplifier",
            [] {
                auto amplifier = std::make_unique<Amplifier>();
                // A gain of 5 would show at once if a disabled amplifier still applied it.
                amplifier->setCoefficient(5);
                return amplifier;
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Filters, StartAsTheMicrophoneChainNeedsThem)
{
    EXPECT_TRUE(DcRemover().isEnabled());
    EXPECT_FALSE(LowPass().isEnabled());
    EXPECT_EQ(LowPass().frequency(), 8000.0);
    EXPECT_FALSE(HighPass().isEnabled());
    EXPECT_EQ(HighPass().frequency(), 500.0);
    EXPECT_FALSE(Compressor().isEnabled());
    EXPECT_EQ(Compressor().thresholdDb(), -16.0);
    EXPECT_EQ(Compressor().release(), 50.0);
}

} // namespace

TEST(Denormals, AreFlushedToZeroOnAnAudioThread)
{
    // On a thread of its own: the setting belongs to the thread that makes it.
    double flushed = -1;
    std::thread audioThread([&] {
        platform::flushDenormalsOnThisThread();
        // volatile keeps the division from being folded at compile time; min()/4 is subnormal, so
        // with flushing on the quotient is exactly 0.
        volatile double smallest = std::numeric_limits<double>::min();
        flushed = smallest / 4;
    });
    audioThread.join();
    EXPECT_EQ(flushed, 0.0);
}
