#include "platform/audio/Amplifier.h"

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

INSTANTIATE_TEST_SUITE_P(Gains, AmplifierGain,
    ::testing::Values(GainCase {1, 12345, 12345}, GainCase {1, 32767, 32767},
        GainCase {21, 1000, 21000}, GainCase {21, 1561, 32767}, GainCase {21, 32767, 32767},
        GainCase {2, 16384, 32767}, GainCase {0.5, 3, 2}, GainCase {0, 32767, 0},
        GainCase {21, -1000, -21000}, GainCase {21, -1561, -32768}, GainCase {3, -32768, -32768},
        GainCase {0.5, -3, -2}));

TEST(Amplifier, StartsAtUnityGain)
{
    EXPECT_EQ(Amplifier().coefficient(), 1.0);
}

} // namespace
