/*
 * Runs the audio backend against a private sound server from PulseFixture: device lists, the error
 * of a server that has stopped, a whole microphone chain measured end to end, picking devices by
 * description, recovery after a server restart and how long an open waits for a silent server. The
 * pulse object loads server modules through pactl, plays raw sample data into a sink, tells which
 * device a stream of ours uses, and pauses, resumes or restarts the server. Waits go through
 * waitUntil, and time limits scale by sanitizerSlowdown.
 */
#include "PulseFixture.h"
#include "Recorder.h"
#include "Signals.h"
#include "platform/audio/Amplifier.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/DcRemover.h"
#include "platform/audio/PeakMeter.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/ui/Error.h"

#include <QElapsedTimer>
#include <gmock/gmock.h>

using namespace platform;

namespace {

using PulseBackend = PulseFixture;

// A second sink of an existing description, as two cards of one model give, and a source
// remapped from a monitor, listed after the devices the server had before them.
TEST_F(PulseBackend, ListsEachDescriptionOnceInTheServersOrder)
{
    ASSERT_FALSE(pulse
                     .pactl({"load-module", "module-null-sink", "sink_name=radio2",
                         "sink_properties=\"device.description='Vexolan Radio'\""})
                     .isEmpty());
    ASSERT_FALSE(pulse
                     .pactl({"load-module", "module-remap-source", "master=radio.monitor",
                         "source_name=remapped",
                         "source_properties=\"device.description='Vexolan Remapped'\""})
                     .isEmpty());
    // Sources come first in the server's order, with the remapped one last; radio2 and its monitor
    // share their descriptions with devices already listed, so they add no entries.
    EXPECT_EQ(AudioCapture::devices(),
        (QStringList {PrivatePulse::monitorOf(PrivatePulse::speakers),
            PrivatePulse::monitorOf(PrivatePulse::radio), PrivatePulse::microphone,
            "Vexolan Remapped"}));
    EXPECT_EQ(AudioOutput::devices(), (QStringList {PrivatePulse::speakers, PrivatePulse::radio}));
}

TEST_F(PulseBackend, AListTheServerCannotGiveRaisesTheStandardError)
{
    // A paused server stops answering; it is resumed after the check so the fixture can still use
    // it.
    pulse.pause();
    try {
        AudioOutput::devices();
        ADD_FAILURE() << "the list of a stopped server was read";
    } catch (const Error& error) {
        EXPECT_THAT(error.text().toStdString(), ::testing::StartsWith("The sound server"));
    }
    pulse.resume();
}

// Every level a meter channel delivers, from the audio thread.
class LevelLog final : public LevelDisplay {
public:
    // Called from the audio thread, so each access to the list takes the mutex.
    void deliverLevel(double level, double, double) override
    {
        std::lock_guard lock(mutex_);
        levels_.push_back(level);
    }
    bool delivered() const
    {
        std::lock_guard lock(mutex_);
        return !levels_.empty();
    }
    // The median of the levels above `floor`.
    double medianAbove(double floor) const
    {
        std::lock_guard lock(mutex_);
        std::vector<double> loud;
        std::copy_if(levels_.begin(), levels_.end(), std::back_inserter(loud),
            [&](double level) { return level > floor; });
        // The floor keeps out the readings taken in silence before and after the tone.
        return testsignal::median(loud);
    }

private:
    mutable std::mutex mutex_;
    std::vector<double> levels_;
};

TEST_F(PulseBackend, MicrophoneChainDeliversItsSignalAtTheExpectedLevel)
{
    LevelLog level; // first: the audio thread delivers to it until the chain is gone
    AudioCapture microphone;
    microphone.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::radio));
    DcRemover dcRemover;
    LowPass lowPass;
    lowPass.setEnabled(true);
    Amplifier amplifier;
    amplifier.setCoefficient(2);
    PeakMeter meter;
    meter.setDisplay(0, &level);
    AudioOutput output;
    output.setDeviceName(PrivatePulse::speakers);
    AudioCapture listener;
    listener.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::speakers));
    Recorder recorder;
    // microphone → DC remover → low-pass → amplifier, whose output feeds both the meter and the
    // speakers; the listener records the speakers' monitor.
    dcRemover.connectInput(&microphone);
    lowPass.connectInput(&dcRemover);
    amplifier.connectInput(&lowPass);
    meter.connectInput(&amplifier);
    output.connectInput(&amplifier);
    recorder.connectInput(&listener);
    output.open();
    listener.start();
    microphone.start();
    // The whole chain runs before the tone starts, so that none of it is lost.
    ASSERT_TRUE(waitUntil([&] { return recorder.frames() > 0 && level.delivered(); }));

    // One second of 1000 Hz at amplitude 4000.
    const auto tone = testsignal::sine(1000, 4000, testsignal::framesOf(1000));
    // The tone goes as raw sample bytes into the radio sink, whose monitor the microphone
    // captures.
    pulse.play("radio",
        QByteArray(reinterpret_cast<const char*>(tone.data()),
            static_cast<qsizetype>(tone.size() * sizeof(Sample))));
    ASSERT_TRUE(pulse.waitForPlayers());
    // The output drops what comes later than its delay bound allows, as the sanitizer's slowdown
    // makes much of it.
    const std::size_t heardAtLeast = testsignal::framesOf(900 / sanitizerSlowdown);
    ASSERT_TRUE(waitUntil(
        [&] { return testsignal::loudSpan(recorder.samples(), 4000).frames() > heardAtLeast; }));

    const auto heard = recorder.samples();
    const auto span = testsignal::loudSpan(heard, 4000);
    // Amplitude 4000 doubled by the amplifier is 8000, an RMS of about 5657; the 8000 Hz low-pass
    // leaves the 1000 Hz tone alone.
    EXPECT_NEAR(testsignal::steadyRms(heard, span.first, span.end), 8000 / std::numbers::sqrt2, 60);
    EXPECT_NEAR(testsignal::frequency(heard, span), 1000.0, 1.0);
    // The meter sits after the amplifier: a peak of 8000 reads 20·log10(2·8000/32767) ≈ -6.23 dB.
    EXPECT_NEAR(level.medianAbove(-30), testsignal::decibels(2 * 8000.0 / 32767), 0.1);
}

struct RealNaming {
    const char* name;
    const char* sink;
    const char* source;
};

class PulseDeviceNaming : public PulseBackend, public ::testing::WithParamInterface<RealNaming> { };

TEST_P(PulseDeviceNaming, OpensTheDeviceOfThatExactDescriptionElseTheDefault)
{
    AudioOutput output;
    output.setDeviceName(GetParam().name);
    output.open();
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Output), GetParam().sink);
    output.close();
    AudioCapture capture;
    capture.setDeviceName(GetParam().name);
    capture.start();
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Capture), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(Names, PulseDeviceNaming,
    ::testing::Values(RealNaming {"Vexolan Radio", "radio", "microphone"},
        RealNaming {"Monitor of Vexolan Radio", "speakers", "radio.monitor"},
        RealNaming {"vexolan radio", "speakers", "microphone"},
        RealNaming {"Default", "speakers", "microphone"},
        RealNaming {"DEFAULT", "speakers", "microphone"}, RealNaming {"", "speakers", "microphone"},
        RealNaming {"No Such Device", "speakers", "microphone"}));

TEST_F(PulseBackend, StreamsTheRestartedServerDroppedReportClosedAndOpenAgain)
{
    AudioOutput output;
    output.open();
    AudioCapture capture;
    capture.start();
    pulse.restart();
    // An empty failure means the restart itself worked.
    ASSERT_EQ(pulse.failure(), "");
    ASSERT_TRUE(waitUntil([&] { return !output.isOpen() && !capture.isRunning(); }));

    output.open();
    capture.start();
    EXPECT_TRUE(output.isOpen());
    EXPECT_TRUE(capture.isRunning());
    // Reopened streams go to the default devices again.
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Output), "speakers");
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Capture), "microphone");
}

// Whether the backend has talked to the server before it stops answering.
class PulseStoppedServer : public PulseBackend, public ::testing::WithParamInterface<bool> { };

TEST_P(PulseStoppedServer, OpeningGivesUpWithinTwoSeconds)
{
    // With true, a device list is read first, so the backend has already spoken to the server.
    if (GetParam())
        AudioOutput::devices();
    pulse.pause();
    AudioOutput output;
    QElapsedTimer opening;
    opening.start();
    QString failure;
    try {
        output.open();
    } catch (const Error& error) {
        failure = error.text();
    }
    const qint64 took = opening.elapsed();
    pulse.resume();
    EXPECT_THAT(failure.toStdString(), ::testing::HasSubstr("does not answer"));
    EXPECT_FALSE(output.isOpen());
    // 3000 ms, scaled by the slowdown, leaves room above the two seconds of the test's name.
    EXPECT_LT(took, 3000 * sanitizerSlowdown);
}

INSTANTIATE_TEST_SUITE_P(ConnectedBefore, PulseStoppedServer, ::testing::Bool());

} // namespace
