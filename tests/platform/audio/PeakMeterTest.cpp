/*
 * Checks PeakMeter's readings: the decibel text for a range of peaks, the range and value it gives
 * a bar, the decay of a peak and which channel feeds which display. Blocks go in through process,
 * level(channel) reads the current value, and setDisplay attaches a text or a bar to a channel.
 * Text tests fix LC_NUMERIC to "C" so the decimal point doesn't depend on the machine, and bar
 * tests install a VirtualClock because bars stamp what they get with the program's clock.
 */
#include "platform/audio/PeakMeter.h"
#include "Signals.h"
#include "VirtualClock.h"
#include "platform/ui/BarValue.h"
#include "platform/ui/SegmentTextValue.h"

#include <clocale>
#include <gtest/gtest.h>

using platform::AudioBlock;
using platform::PeakMeter;

namespace {

// Meters show their text in the C locale's number format, whatever the machine's locale.
class CNumericLocale : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_NUMERIC, "C"); }
};

struct PeakText {
    platform::Sample peak;
    const char* shown; // the first five characters of the level text
};

class MeterText : public CNumericLocale, public ::testing::WithParamInterface<PeakText> { };

TEST_P(MeterText, ShowsThePeakInDecibels)
{
    PeakMeter meter;
    platform::SegmentTextValue text;
    meter.setDisplay(0, &text);
    const auto samples = testsignal::constant(GetParam().peak, 441);
    meter.process({samples});
    EXPECT_EQ(text.text().left(5), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Peaks, MeterText,
    ::testing::Values(PeakText {0, "-90.3"}, PeakText {1, "-84.2"}, PeakText {8191, "-6.02"},
        PeakText {16384, "0.000"}, PeakText {32767, "6.020"}, PeakText {-32768, "6.020"},
        PeakText {-16384, "0.000"}));

// A bar stamps every delivery with the program's clock.
class OnTheVirtualClock : public ::testing::Test {
protected:
    void SetUp() override { platform::Clocks::install(&clock); }
    void TearDown() override { platform::Clocks::install(nullptr); }

    VirtualClock clock;
};

using PeakMeterToBar = OnTheVirtualClock;

TEST_F(PeakMeterToBar, DeliversItsRangeWithEveryLevel)
{
    PeakMeter meter;
    platform::BarValue bar;
    meter.setDisplay(0, &bar);
    const auto silence = testsignal::constant(0, 100);
    meter.process({silence});
    // The bar gets the meter's whole range, from the silence floor up to full scale, and silence
    // sits at its bottom.
    EXPECT_NEAR(bar.minimum(), -90.309, 0.001);
    EXPECT_NEAR(bar.maximum(), 6.0206, 0.0001);
    EXPECT_EQ(bar.value(), bar.minimum());
}

TEST(PeakMeter, PeaksDecayWithAFiftyMillisecondHalfLife)
{
    PeakMeter meter;
    const auto peak = testsignal::constant(16384, 1);
    meter.process({peak});
    const double start = meter.level(0);
    // 2205 frames is 50 ms at 44100 per second; each such run of silence lowers the reading by
    // 6.02 dB, half the amplitude.
    const auto fiftyMs = testsignal::constant(0, 2205);
    meter.process({fiftyMs});
    EXPECT_NEAR(meter.level(0), start - 6.0206, 0.01);
    meter.process({fiftyMs});
    EXPECT_NEAR(meter.level(0), start - 12.041, 0.01);
    const auto smallerPeak = testsignal::constant(1000, 1);
    meter.process({smallerPeak});
    // A new peak below the decayed reading changes nothing.
    EXPECT_NEAR(meter.level(0), start - 12.041, 0.01) << "a smaller peak leaves the reading";
    const auto higherPeak = testsignal::constant(32767, 1);
    meter.process({higherPeak});
    EXPECT_NEAR(meter.level(0), PeakMeter::fullScaleLevel, 1e-9) << "a higher one replaces it";
}

TEST(PeakMeter, LongSilenceReadsAsSilence)
{
    PeakMeter meter;
    const auto peak = testsignal::constant(32767, 1);
    meter.process({peak});
    // Twenty half-lives drop the +6.02 dB start by about 120 dB, to near -114 dB, below the floor,
    // so the reading is exactly silenceLevel.
    const auto oneSecond = testsignal::constant(0, 44100);
    meter.process({oneSecond});
    EXPECT_EQ(meter.level(0), PeakMeter::silenceLevel);
}

// A meter as the main window wires it: level text on the first channel, bar on the second.
class MeterWithDisplays : public OnTheVirtualClock {
protected:
    void SetUp() override
    {
        OnTheVirtualClock::SetUp();
        meter.setDisplay(0, &text);
        meter.setDisplay(1, &bar);
    }

    PeakMeter meter;
    platform::SegmentTextValue text;
    platform::BarValue bar;
};

TEST_F(MeterWithDisplays, FirstChannelToTextSecondToBar)
{
    // Interleaved stereo: the left peak, 16384 and -16384, reads 0 dB, and the right, 8191 and 0,
    // reads -6.02 dB.
    const std::vector<platform::Sample> leftLoud {16384, 8191, -16384, 0};
    meter.process({leftLoud});
    EXPECT_EQ(text.text().left(5), "0.000");
    EXPECT_NEAR(bar.value(), -6.02, 0.01);
}

TEST_F(MeterWithDisplays, MonoAudioFeedsBothDisplays)
{
    const auto mono = testsignal::constant(8191, 441, 1);
    // With a channel count of 1 the one channel shows on both displays.
    meter.process({mono, 1});
    EXPECT_EQ(text.text().left(5), "-6.02");
    EXPECT_NEAR(bar.value(), -6.02, 0.01);
}

} // namespace
