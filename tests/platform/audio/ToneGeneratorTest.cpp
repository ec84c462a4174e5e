/*
 * Tests ToneGenerator alone, with no server. generate() fills an interleaved stereo buffer and
 * returns its first channel. The tests check a tone's exact length and fade-in, a new tone fading
 * out the one playing, and a zero-length tone acting only as silence.
 */
#include "platform/audio/ToneGenerator.h"
#include "Signals.h"

#include <gtest/gtest.h>

using platform::Sample;
using platform::ToneGenerator;

namespace {

constexpr int loud = 16383 / 3;

std::vector<Sample> generate(ToneGenerator& generator, std::size_t frames)
{
    std::vector<Sample> stereo(frames * 2);
    generator.generate(stereo);
    return testsignal::channel(stereo, 0);
}

TEST(ToneGenerator, SoundsTheToneForExactlyItsLengthWithFades)
{
    ToneGenerator generator;
    generator.start(1000, testsignal::framesOf(350));
    const auto tone = generate(generator, testsignal::framesOf(400));
    // A threshold of 0 counts every nonzero sample, giving the tone's exact edges.
    const auto span = testsignal::loudSpan(tone, 0);
    EXPECT_EQ(span.first, 1u) << "the first sample is the fade's zero";
    // framesOf(350) is 350 * 44100 / 1000 = 15435 frames, so the last nonzero sample is frame
    // 15434.
    EXPECT_EQ(span.end, testsignal::framesOf(350));
    EXPECT_NEAR(testsignal::frequency(tone, span), 1000.0, 0.1);
    // Ten frames into a linear fade the level is at most 10/fadeFrames of full scale 16383; the +1
    // allows for rounding.
    EXPECT_LT(std::abs(tone[10]), 16383 * 10 / ToneGenerator::fadeFrames + 1) << "fades in";
    EXPECT_TRUE(generator.idle());
}

TEST(ToneGenerator, ANewToneFadesThePlayingOneOutFirst)
{
    ToneGenerator generator;
    generator.start(500, testsignal::framesOf(3'000'000));
    generate(generator, testsignal::framesOf(100));
    generator.start(1000, testsignal::framesOf(200));
    const auto samples = generate(generator, testsignal::framesOf(300));
    const auto span = testsignal::loudSpan(samples, loud);
    EXPECT_LT(span.end, ToneGenerator::fadeFrames + testsignal::framesOf(200));
    // The measured part starts 300 frames after the fade-out, so it holds only the new 1000 Hz
    // tone.
    const testsignal::Span second {ToneGenerator::fadeFrames + 300, span.end};
    EXPECT_NEAR(testsignal::frequency(samples, second), 1000.0, 0.1);
}

TEST(ToneGenerator, AToneOfNoLengthOnlySilences)
{
    ToneGenerator generator;
    generator.start(1000, testsignal::framesOf(3'000'000));
    generate(generator, testsignal::framesOf(50));
    generator.start(1000, 0);
    const auto samples = generate(generator, testsignal::framesOf(100));
    EXPECT_LE(testsignal::loudSpan(samples, 0).end, ToneGenerator::fadeFrames);
    EXPECT_TRUE(generator.idle());
}

} // namespace
