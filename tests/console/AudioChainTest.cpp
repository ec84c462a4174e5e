/*
 * Console tests of the audio chains, run on a station whose fake audio offers a microphone and a
 * radio receiver as capture devices, and the radio transmitter and speakers as outputs. Each test
 * feeds samples into a device by name and plays some out of another. It then checks those samples,
 * the log of stream starts, stops, opens and closes, the meters and displays, and the boxes shown.
 * Advancing the fake clock by 300 ms lets the periodic refresh run.
 */
#include "StationFixture.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/SegmentText.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class AudioChain : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        audio.setCaptureDevices({"Mic", "Radio RX"});
        audio.setOutputDevices({"Radio TX", "Speakers"});
        // One key per CRLF-ended line: microphone in and radio TX out, then radio RX in and
        // speakers out for the monitor chain.
        startWith("AudioIn=Mic\r\nAudioOut=Radio TX\r\nAudioInCruze=Radio RX\r\n"
                  "AudioOutCruze=Speakers\r\n");
    }

    AudioChains& chains() { return station().audio(); }
    double gainOf(AudioChains::Gain gain)
    {
        return std::as_const(chains()).amplifier(gain).coefficient();
    }

    // A 1 kHz stereo sine of the given peak.
    static std::vector<platform::Sample> sine(int peak, int frames = 4410)
    {
        // 4410 frames at 44100 Hz are a tenth of a second, a hundred cycles; each value is pushed
        // twice, once per channel, so the vector holds 8820 samples.
        std::vector<platform::Sample> samples;
        for (int i = 0; i < frames; ++i) {
            const auto value
                = platform::Sample(std::lround(peak * std::sin(2 * M_PI * 1000 * i / 44100.0)));
            samples.push_back(value);
            samples.push_back(value);
        }
        return samples;
    }
    static int peakOf(const std::vector<platform::Sample>& samples)
    {
        int peak = 0;
        for (platform::Sample s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
};

struct GainCase {
    int position;
    double coefficient;
    const char* display;
};

class SliderGain : public AudioChain, public ::testing::WithParamInterface<GainCase> { };

TEST_P(SliderGain, GainAndDisplayFollowThePosition)
{
    const GainCase& c = GetParam();
    // The display keeps its initial "00" until the first refresh runs.
    EXPECT_EQ(ui().micGainDisplay->text(), "00") << "before the first refresh";
    ui().micGainSlider->setValue(c.position);
    ui().messageGainSlider->setValue(c.position);
    ui().voxSlider->setValue(c.position);
    clock.advance(300);
    EXPECT_EQ(gainOf(AudioChains::Gain::Microphone), c.coefficient);
    EXPECT_EQ(gainOf(AudioChains::Gain::Message), c.coefficient);
    for (QLineEdit* display : {ui().voxDisplay, ui().micGainDisplay, ui().messageGainDisplay})
        EXPECT_EQ(display->text(), c.display);
}

// The rows fit coefficient = 21 - position and display = 20 - position: position 13 gives 8.0 and
// "7".
INSTANTIATE_TEST_SUITE_P(Table, SliderGain,
    ::testing::Values(GainCase {20, 1.0, "0"}, GainCase {0, 21.0, "20"}, GainCase {13, 8.0, "7"}));

TEST_F(AudioChain, MicrophoneReachesTheRadioAmplifiedAndSaturated)
{
    ui().micGainSlider->setValue(18); // gain 3
    audio.feed("Mic", sine(10000));
    EXPECT_NEAR(peakOf(audio.play("Radio TX", 4410)), 30000, 900);
    // 20000 times 3 is 60000: every sample whose sine exceeds 32767/60000, about 0.55, reaches the
    // limit, which is about 63% of a sine's samples.
    audio.feed("Mic", sine(20000));
    const std::vector<platform::Sample> loud = audio.play("Radio TX", 4410);
    EXPECT_GE(peakOf(loud), 32767);
    const auto clipped = std::count_if(
        loud.begin(), loud.end(), [](platform::Sample s) { return std::abs(int(s)) >= 32767; });
    EXPECT_GT(clipped, long(loud.size() / 2)) << "saturates at the peaks, never wraps";
}

TEST_F(AudioChain, MessageChainFeedsTheRadioWhileTheMicrophoneMeterStillMoves)
{
    // With the message chain feeding the radio, none of the microphone's signal reaches Radio TX,
    // a peak of exactly 0.
    chains().feedRadioFrom(AudioChains::RadioSource::Message);
    audio.feed("Mic", sine(16384));
    EXPECT_EQ(peakOf(audio.play("Radio TX", 4410)), 0);
    EXPECT_NEAR(chains().microphoneLevel().value(), 0.0, 0.2);
    chains().feedRadioFrom(AudioChains::RadioSource::Microphone);
    audio.feed("Mic", sine(8191));
    EXPECT_GT(peakOf(audio.play("Radio TX", 4410)), 8000);
}

TEST_F(AudioChain, MicMuteStopsTheCaptureAndShowsTheMeterSilent)
{
    audio.feed("Mic", sine(16384));
    // Muting stops the capture itself and sets the text and bar to silence at once, with no clock
    // advance.
    ui().micMuteCheck->setChecked(true);
    EXPECT_EQ(log.take(), QStringList {"capture stop Mic"});
    EXPECT_EQ(ui().micLevelText->text(), "-000");
    EXPECT_EQ(ui().micLevelBar->value(), ui().micLevelBar->bar().minimum());
    ui().micMuteCheck->setChecked(false);
    EXPECT_EQ(log.take(), QStringList {"capture start Mic"});
}

TEST_F(AudioChain, NoiseClearSwitchesOnlyTheLowPass)
{
    // Noise clear enables the low-pass alone; the high-pass and compressor stay disabled through
    // both changes.
    ui().noiseClearCheck->setChecked(true);
    EXPECT_TRUE(chains().noiseClearFilter().isEnabled());
    EXPECT_FALSE(chains().highPassFilter().isEnabled());
    ui().noiseClearCheck->setChecked(false);
    EXPECT_FALSE(chains().noiseClearFilter().isEnabled());
    EXPECT_FALSE(chains().highPassFilter().isEnabled());
    EXPECT_FALSE(chains().compressor().isEnabled());
}

TEST_F(AudioChain, RadioOnRestartsTheMonitorChainAndOffSilencesItsBar)
{
    ui().monitorCheck->setChecked(true);
    // Checking opens the monitor chain and then restarts it, each stream stopped or closed and
    // opened again, giving the six entries in this order.
    EXPECT_EQ(log.take(),
        (QStringList {"capture start Radio RX", "output open Speakers", "capture stop Radio RX",
            "capture start Radio RX", "output close Speakers", "output open Speakers"}));
    audio.feed("Radio RX", sine(16384));
    EXPECT_GT(peakOf(audio.play("Speakers", 4410)), 16000);
    EXPECT_NEAR(ui().receiveLevelBar->value(), 0.0, 0.1);
    ui().monitorCheck->setChecked(false);
    EXPECT_EQ(log.take(), (QStringList {"capture stop Radio RX", "output close Speakers"}));
    EXPECT_EQ(ui().receiveLevelBar->value(), ui().receiveLevelBar->bar().minimum());
}

TEST_F(AudioChain, RadioOnFailureShowsTheMessageInTheLanguageAndStaysChecked)
{
    // The Speakers output fails to open, so the box shows the monitor text in the current
    // language, Spanish here, and the check stays on.
    audio.failToOpen("Speakers");
    ui().monitorCheck->setChecked(true);
    EXPECT_EQ(log.take().last(), "box Vexolan: Primero configura la opción Radio Audio.");
    EXPECT_TRUE(ui().monitorCheck->isChecked());
    ui().monitorCheck->setChecked(false);
    // Unchecking first makes the next check a change again; after switching to English the same
    // failure gives the English text.
    station().language().setCurrent(Language::English);
    log.clear();
    ui().monitorCheck->setChecked(true);
    EXPECT_EQ(log.take().last(), "box Vexolan: Please, configure Radio Audio option.");
}

TEST_F(AudioChain, RefreshMirrorsTheLevelTextsAndSilencesTheIdleMessageMeter)
{
    audio.feed("Mic", sine(8191));
    // The message meter's text gets a level directly, yet with no message playing the refresh
    // still shows its readout as silent.
    ui().messageLevelText->value().deliverLevel(-3.5, -90.3, 6.02);
    clock.advance(300);
    EXPECT_EQ(ui().micLevelReadout->text(), ui().micLevelText->text().left(5));
    EXPECT_NEAR(ui().micLevelReadout->text().toDouble(), -6.02, 0.1);
    EXPECT_EQ(ui().messageLevelReadout->text(), "-000") << "no message under way: forced silent";
    EXPECT_EQ(ui().messageLevelBar->value(), 0.0) << "a meter that never delivered keeps 0";
}

} // namespace

namespace {

TEST_F(AudioChain, StreamsTheServerDroppedAreOpenedAgain)
{
    // After a drop the next refresh reopens each chain in turn, the output before the capture.
    audio.dropStreams();
    clock.advance(300);
    EXPECT_EQ(log.take(),
        (QStringList {"output close Radio TX", "output open Radio TX", "capture stop Mic",
            "capture start Mic"}));
    audio.feed("Mic", sine(10000));
    EXPECT_GT(peakOf(audio.play("Radio TX", 4410)), 9000) << "the microphone is on the air again";
}

TEST_F(AudioChain, TheMonitorChainComesBackWithTheOthers)
{
    ui().monitorCheck->setChecked(true);
    audio.dropStreams();
    log.clear();
    clock.advance(300);
    EXPECT_EQ(log.take(),
        (QStringList {"output close Radio TX", "output open Radio TX", "capture stop Mic",
            "capture start Mic", "capture stop Radio RX", "capture start Radio RX",
            "output close Speakers", "output open Speakers"}));
    audio.feed("Radio RX", sine(10000));
    EXPECT_GT(peakOf(audio.play("Speakers", 4410)), 9000) << "the radio is heard again";
}

TEST_F(AudioChain, AChainWhoseDeviceWentAwayFallsSilentAndComesBackWithIt)
{
    audio.feed("Mic", sine(10000));
    clock.advance(300);
    ASSERT_NE(ui().micLevelReadout->text(), "-000");
    // The microphone's device vanishes before the drop: its capture is stopped, no other device is
    // started for it, and its meter shows silence.
    audio.setCaptureDevices({"Radio RX"});
    audio.dropStreams();
    log.clear();
    clock.advance(300);
    EXPECT_EQ(ui().micLevelText->text(), "-000") << "its meter shows silence";
    EXPECT_EQ(log.take(),
        (QStringList {"output close Radio TX", "output open Radio TX", "capture stop Mic"}))
        << "the dropped stream is let go; the microphone opens no other device meanwhile";

    audio.setCaptureDevices({"Mic", "Radio RX"});
    // Once Mic is listed again, a later pass within 3000 ms starts its capture, and nothing else.
    clock.advance(3000);
    EXPECT_EQ(log.take(), (QStringList {"capture start Mic"}));
    audio.feed("Mic", sine(10000));
    EXPECT_GT(peakOf(audio.play("Radio TX", 4410)), 9000) << "the microphone is on the air again";
}

TEST_F(AudioChain, AMutedMicrophoneStaysOffWhenTheStreamsComeBack)
{
    // A muted microphone has no capture to reopen, so only the transmitter output is closed and
    // opened.
    ui().micMuteCheck->setChecked(true);
    audio.dropStreams();
    log.clear();
    clock.advance(300);
    EXPECT_EQ(log.take(), (QStringList {"output close Radio TX", "output open Radio TX"}));
}

} // namespace
