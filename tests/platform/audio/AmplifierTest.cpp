/*
 * Checks that the amplifier multiplies each sample by its coefficient, rounds and clamps the
 * result to the 16-bit range, and starts at a gain of one. The gain cases call process directly.
 * The buffer test wires a source, the amplifier and an address-recording sink into a chain and
 * delivers blocks of very different sizes through it.
 */
#include "platform/audio/Amplifier.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct GainCase {
    double coefficient;
    Sample in;
    Sample out;
};

class AmplifierGain : public ::testing::TestWithParam<GainCase> { };

TEST_P(AmplifierGain, MultipliesAndSaturates)
{
    Amplifier amplifier;
    amplifier.setCoefficient(GetParam().coefficient);
    const std::vector<Sample> in {GetParam().in};
    std::vector<Sample> out(1);
    amplifier.process({in, 1}, out);
    EXPECT_EQ(out[0], GetParam().out);
}

// Clamping: 21 × 1561 = 32781 and 2 × 16384 = 32768 both exceed 32767 and give 32767, and 21 ×
// −1561 = −32781 gives −32768. Rounding: 0.5 × 3 = 1.5 gives 2 and 0.5 × −3 gives −2, so halves go
// away from zero.
INSTANTIATE_TEST_SUITE_P(Gains, AmplifierGain,
    ::testing::Values(GainCase {1, 12345, 12345}, GainCase {1, 32767, 32767},
        GainCase {21, 1000, 21000}, GainCase {21, 1561, 32767}, GainCase {21, 32767, 32767},
        GainCase {2, 16384, 32767}, GainCase {0.5, 3, 2}, GainCase {0, 32767, 0},
        GainCase {21, -1000, -21000}, GainCase {21, -1561, -32768}, GainCase {3, -32768, -32768},
        GainCase {0.5, -3, -2}));

// Delivers blocks of the test's making.
class BlockSource final : public AudioSource {
public:
    using AudioSource::deliver;
};

// Notes where each delivered block lies in memory.
class BlockAddresses final : public AudioSink {
public:
    ~BlockAddresses() override { connectInput(nullptr); }
    std::vector<const Sample*> seen;

protected:
    void receive(const AudioBlock& block) override { seen.push_back(block.samples.data()); }
};

TEST(Amplifier, UsualBlocksNeedNoNewBufferOnTheAudioThread)
{
    BlockSource source;
    Amplifier amplifier;
    BlockAddresses addresses;
    amplifier.connectInput(&source);
    addresses.connectInput(&amplifier);
    // The sizes run from 2 to 16384 samples, smallest first. The sink must see one address for all
    // four, so the amplifier hands each block on from the same buffer even when it is far larger
    // than the one before.
    for (const std::size_t samples : {2u, 882u, 4096u, 16384u}) {
        const std::vector<Sample> block(samples, 100);
        source.deliver({block, 2});
    }
    ASSERT_EQ(addresses.seen.size(), 4u);
    EXPECT_EQ(std::count(addresses.seen.begin(), addresses.seen.end(), addresses.seen.front()), 4);
}

TEST(Amplifier, StartsAtUnityGain)
{
    EXPECT_EQ(Amplifier().coefficient(), 1.0);
}

} // namespace
