/*
 * Drives the capture, amplifier, meter and output stages against a fake sound backend, installed
 * for each test, that records device events in a log. The tests build small graphs with
 * connectInput, start captures and open outputs. They then feed frames to named devices and read
 * back what an output plays or hands over. The cases cover routing and fan-out, mono playing on
 * both channels, silence when a source runs dry and the lead kept ahead of the device. They also
 * cover once-only logging of start and stop, device failures, dropped streams, and exact-name
 * device choice with Default as the fallback.
 */
#include "EventLog.h"
#include "FakeAudio.h"
#include "Signals.h"
#include "platform/audio/Amplifier.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/PeakMeter.h"
#include "platform/ui/Error.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace platform;

namespace {

class AudioGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio.setCaptureDevices({"Built-in Microphone", "USB Audio Analog Stereo"});
        audio.setOutputDevices({"Built-in Speakers", "USB Audio Analog Stereo"});
        AudioBackends::install(&audio);
    }
    // Uninstalling keeps the backend registry from pointing at the fake after the fixture destroys
    // it.
    void TearDown() override { AudioBackends::install(nullptr); }

    // Declared before audio, which is built with a reference to it.
    EventLog log;
    FakeAudio audio {log};
};

TEST_F(AudioGraph, OutputPlaysOnlyTheSourceItIsConnectedTo)
{
    AudioCapture microphone;
    AudioCapture radio;
    radio.setDeviceName("USB Audio Analog Stereo");
    Amplifier micChain;
    Amplifier messageChain;
    PeakMeter micMeter;
    PeakMeter messageMeter;
    AudioOutput toRadio;
    micChain.connectInput(&microphone);
    messageChain.connectInput(&radio);
    micMeter.connectInput(&micChain);
    messageMeter.connectInput(&messageChain);
    // Only the output is reconnected later. Both chains and both meters keep running, so the meter
    // of the chain not being played still measures it.
    toRadio.connectInput(&micChain);
    microphone.start();
    radio.start();
    toRadio.open();

    const auto voice = testsignal::constant(1000, 1000);
    const auto message = testsignal::constant(-2000, 1000);
    audio.feed("Default", voice);
    audio.feed("USB Audio Analog Stereo", message);
    EXPECT_EQ(audio.play("Default", 1000), voice);
    EXPECT_NEAR(messageMeter.level(0), testsignal::decibels(4000.0 / 32767), 0.01);

    // Switching the source of an open output needs no reopening: the next play already takes the
    // other chain.
    toRadio.connectInput(&messageChain);
    audio.feed("Default", voice);
    audio.feed("USB Audio Analog Stereo", message);
    EXPECT_EQ(audio.play("Default", 1000), message);
    EXPECT_NEAR(micMeter.level(0), testsignal::decibels(2000.0 / 32767), 0.01);
    EXPECT_EQ(toRadio.input(), &messageChain);
}

TEST_F(AudioGraph, ASourceFeedsEverySink)
{
    AudioCapture capture;
    PeakMeter first;
    PeakMeter second;
    first.connectInput(&capture);
    second.connectInput(&capture);
    capture.start();
    const auto block = testsignal::constant(16384, 10);
    audio.feed("Default", block);
    // Both sinks of one capture receive the same block and report the same level.
    EXPECT_NEAR(first.level(1), 0.0, 0.001);
    EXPECT_NEAR(second.level(1), 0.0, 0.001);
}

TEST_F(AudioGraph, MonoInputPlaysOnBothChannels)
{
    AudioOutput output;
    Amplifier source;
    AudioCapture capture;
    source.connectInput(&capture);
    output.connectInput(&source);
    capture.start();
    output.open();
    std::vector<Sample> mono(1000);
    // Distinct rising values make any shift, loss or swap between channels visible.
    std::iota(mono.begin(), mono.end(), Sample {1});
    // The fed frames are a single channel here, and each must come out on both output channels.
    audio.feed("Default", mono, 1);
    const auto played = audio.play("Default", 1000);
    EXPECT_EQ(testsignal::channel(played, 0), mono);
    EXPECT_EQ(testsignal::channel(played, 1), mono);
}

TEST_F(AudioGraph, OutputHandsOnWhatWaitsAndTheRestIsSilence)
{
    AudioCapture capture;
    AudioOutput output;
    output.connectInput(&capture);
    capture.start();
    output.open();
    audio.feed("Default", testsignal::constant(700, 441));
    EXPECT_EQ(audio.play("Default", 441), testsignal::constant(700, 441));
    // Once the waiting frames are used up, the output gives zeros rather than waiting or
    // repeating.
    EXPECT_EQ(audio.play("Default", 1), testsignal::constant(0, 1)) << "ran dry";
}

// A first hand-over of a whole block goes the margin ahead, so that the block lasts until the
// next one arrives, however long the source's blocks are.
TEST_F(AudioGraph, AnOutputKeepsABlockOfItsSourceAhead)
{
    for (const int blockMs : {captureBlockMs, 2 * captureBlockMs}) {
        AudioCapture capture;
        capture.setBlockMs(blockMs);
        Amplifier amplifier; // a stage passes its source's block on
        AudioOutput output;
        amplifier.connectInput(&capture);
        output.connectInput(&amplifier);
        capture.start();
        output.open();
        const std::size_t block = testsignal::framesOf(blockMs);
        audio.feed("Default", testsignal::constant(700, block));
        const HandOver first = audio.handOver("Default", block, 0);
        EXPECT_EQ(first.frames, block);
        // The expected lead is the margin in frames, outputMarginMs times frames per millisecond,
        // the same for both block lengths.
        EXPECT_EQ(
            first.restartAheadFrames.value_or(0), std::size_t(outputMarginMs) * (sampleRate / 1000))
            << blockMs << " ms blocks";
    }
}

TEST_F(AudioGraph, AudioBeforeOpeningIsNotPlayed)
{
    AudioCapture capture;
    AudioOutput output;
    output.connectInput(&capture);
    capture.start();
    const auto early = testsignal::constant(500, 100);
    audio.feed("Default", early);
    output.open();
    // Frames fed while the output was closed are discarded, so the first play after opening is
    // silence.
    EXPECT_EQ(audio.play("Default", 100), testsignal::constant(0, 100));
}

TEST_F(AudioGraph, StartAndStopAreLoggedOnceEach)
{
    AudioCapture capture;
    AudioOutput output;
    // Repeated starts and closes and the enable calls add no events: each real change of state is
    // logged once.
    capture.start();
    capture.start();
    capture.setEnabled(true);
    output.setDeviceName("Built-in Speakers");
    output.open();
    output.setEnabled(true);
    output.close();
    output.close();
    capture.setEnabled(false);
    capture.stop();
    EXPECT_EQ(log.take(),
        (QStringList {"capture start Default", "output open Built-in Speakers",
            "output close Built-in Speakers", "capture stop Default"}));
    EXPECT_FALSE(capture.isRunning());
    EXPECT_FALSE(output.isOpen());
}

TEST_F(AudioGraph, ANewNameTakesEffectAtTheNextStart)
{
    AudioCapture capture;
    capture.start();
    // The running stream stays on Default, and the new name is read only when the capture next
    // starts.
    capture.setDeviceName("USB Audio Analog Stereo");
    EXPECT_TRUE(audio.capturing("Default"));
    capture.stop();
    capture.start();
    EXPECT_TRUE(audio.capturing("USB Audio Analog Stereo"));
    EXPECT_FALSE(audio.capturing("Default"));
}

TEST_F(AudioGraph, ADeviceThatCannotBeOpenedRaisesAndStaysClosed)
{
    audio.failToOpen("USB Audio Analog Stereo");
    AudioCapture capture;
    capture.setDeviceName("USB Audio Analog Stereo");
    // A failed open throws and leaves the stage closed, and nothing is logged because no device
    // opened.
    EXPECT_THROW(capture.start(), Error);
    EXPECT_FALSE(capture.isRunning());
    AudioOutput output;
    output.setDeviceName("USB Audio Analog Stereo");
    try {
        output.open();
        FAIL() << "opened a failing device";
    } catch (const Error& error) {
        // The message names the device in double quotes.
        EXPECT_TRUE(error.text().contains("\"USB Audio Analog Stereo\"")) << error.what();
    }
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(log.events().isEmpty());
}

TEST_F(AudioGraph, StreamsTheServerDroppedReportClosedAndAreReplacedAtTheNextStart)
{
    AudioCapture capture;
    AudioOutput output;
    output.connectInput(&capture);
    capture.start();
    output.open();
    // The fake server drops both streams, and the stages report closed without the test stopping
    // them.
    audio.dropStreams();
    EXPECT_FALSE(capture.isRunning());
    EXPECT_FALSE(output.isOpen());
    log.clear();

    capture.start();
    output.open();
    EXPECT_TRUE(capture.isRunning());
    EXPECT_TRUE(output.isOpen());
    // Restarting first logs the stop of the dropped stream, then the new start, for capture and
    // output alike.
    EXPECT_EQ(log.take(),
        (QStringList {"capture stop Default", "capture start Default", "output close Default",
            "output open Default"}));
    audio.feed("Default", testsignal::constant(500, 1000));
    // Audio flows again through the replacement streams.
    EXPECT_EQ(audio.play("Default", 100), testsignal::constant(500, 100));
}

struct NamingCase {
    const char* name;
    const char* opens;
    const char* logged;
};

class DeviceNaming : public AudioGraph, public ::testing::WithParamInterface<NamingCase> { };

TEST_P(DeviceNaming, ChoosesTheDeviceWhoseNameIsExactlyTheSame)
{
    // Runs once for capture and once for output, each pass with fresh stages and a cleared log.
    for (bool capture : {true, false}) {
        log.clear();
        AudioCapture in;
        AudioOutput out;
        in.setDeviceName(GetParam().name);
        out.setDeviceName(GetParam().name);
        capture ? in.start() : out.open();
        EXPECT_TRUE(capture ? audio.capturing(GetParam().opens) : audio.playing(GetParam().opens));
        EXPECT_EQ(log.take().value(0),
            QString(capture ? "capture start " : "output open ") + GetParam().logged);
    }
}

// Matching is exact and case-sensitive. Lowercase, uppercase, partial and unknown names all open
// Default yet are logged as given. An empty name opens Default and is logged as Default.
INSTANTIATE_TEST_SUITE_P(Names, DeviceNaming,
    ::testing::Values(NamingCase {"Default", "Default", "Default"},
        NamingCase {"default", "Default", "default"}, NamingCase {"DEFAULT", "Default", "DEFAULT"},
        NamingCase {"", "Default", "Default"}, NamingCase {"Nowhere", "Default", "Nowhere"},
        NamingCase {"usb audio analog stereo", "Default", "usb audio analog stereo"},
        NamingCase {"USB Audio Analog", "Default", "USB Audio Analog"},
        NamingCase {
            "USB Audio Analog Stereo", "USB Audio Analog Stereo", "USB Audio Analog Stereo"}));

// The device lists are read from whichever backend is installed and keep its order. This test
// installs its own fake without the fixture and removes it at the end.
TEST(DeviceLists, ComeFromTheInstalledBackendInItsOrder)
{
    EventLog log;
    FakeAudio audio(log);
    audio.setCaptureDevices({"Mic", "Monitor of Speakers"});
    audio.setOutputDevices({"Speakers"});
    AudioBackends::install(&audio);
    EXPECT_EQ(AudioCapture::devices(), (QStringList {"Mic", "Monitor of Speakers"}));
    EXPECT_EQ(AudioOutput::devices(), QStringList {"Speakers"});
    AudioBackends::install(nullptr);
}

} // namespace
