#include "PulseFixture.h"
#include "Recorder.h" // waitUntil
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioStage.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/ui/Error.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <vector>

using namespace platform;

namespace {

using PulseRealTime = PulseFixture;

// Passes its input on, and when told holds the audio thread for a while on each of a few blocks.
class Staller final : public AudioStage {
public:
    ~Staller() override { connectInput(nullptr); }
    void stall(int blocks) { stallsLeft_.store(blocks); }
    bool stalled() const { return stallsLeft_.load() == 0; }

    void process(const AudioBlock& in, std::span<Sample> out) override
    {
        std::copy(in.samples.begin(), in.samples.end(), out.begin());
        if (stallsLeft_.load() > 0) {
            QThread::msleep(60);
            --stallsLeft_;
        }
    }

private:
    std::atomic<int> stallsLeft_ {0};
};

// What the server holds of our playback stream on a sink, in ms, as pactl reports it.
double bufferedMs(const PrivatePulse& pulse)
{
    const QString streams = QString::fromUtf8(pulse.pactl({"list", "sink-inputs"}));
    const auto match = QRegularExpression("Buffer Latency: (\\d+) usec").match(streams);
    return match.hasMatch() ? match.captured(1).toDouble() / 1000 : -1;
}

TEST_F(PulseRealTime, TheDelayIsBackAtItsTargetWithinASecondOfAStalledWriter)
{
    AudioCapture capture;
    capture.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::radio));
    Staller staller;
    AudioOutput output;
    output.setDeviceName(PrivatePulse::speakers);
    staller.connectInput(&capture);
    output.connectInput(&staller);
    output.open();
    capture.start();
    QThread::msleep(500);

    staller.stall(6); // the audio thread misses its deadlines for 360 ms
    ASSERT_TRUE(waitUntil([&] { return staller.stalled(); }));
    QThread::msleep(1000);
    // Sampled a few times: the figure wavers between the server's own rounds, and a server that
    // is not scheduled in time (no real-time priority here) holds more for a moment. A backlog
    // would hold it high throughout.
    std::vector<double> buffered;
    for (int sample = 0; sample < 9; ++sample) {
        buffered.push_back(bufferedMs(pulse));
        QThread::msleep(60);
    }
    std::sort(buffered.begin(), buffered.end());
    // Under the thread sanitizer the bound stays below the 360 ms a backlog would hold.
    EXPECT_LT(buffered[buffered.size() / 2], std::min(45.0 * sanitizerSlowdown, 300.0))
        << "the median; the target is 25 ms, 30 ms after the stall";
    EXPECT_GT(buffered.back(), 0.0) << "the audio flows";
}

QString moduleOf(const PrivatePulse& pulse, const QString& sinkName)
{
    for (const QByteArray& line : pulse.pactl({"list", "short", "modules"}).split('\n')) {
        if (line.contains("sink_name=" + sinkName.toUtf8()))
            return QString::fromUtf8(line.split('\t').value(0));
    }
    return QString();
}

TEST_F(PulseRealTime, AStreamOnAVanishedDeviceMovesNowhereAndComesBackWithIt)
{
    AudioOutput output;
    output.setDeviceName(PrivatePulse::radio);
    output.open();
    AudioCapture capture;
    capture.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::radio));
    capture.start();

    pulse.pactl({"unload-module", moduleOf(pulse, "radio")});
    ASSERT_TRUE(waitUntil([&] { return output.wasDropped() && capture.wasDropped(); }));
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Output), "");
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Capture), "");
    EXPECT_THROW(output.reopen(), Error) << "not on another device meanwhile";
    EXPECT_THROW(capture.reopen(), Error);

    pulse.pactl({"load-module", "module-null-sink", "sink_name=radio",
        "sink_properties=\"device.description='" + PrivatePulse::radio + "'\""});
    output.reopen();
    capture.reopen();
    EXPECT_TRUE(output.isOpen());
    EXPECT_TRUE(capture.isRunning());
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Output), "radio");
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Capture), "radio.monitor");
}

TEST_F(PulseRealTime, EveryChainComesBackAfterAServerRestart)
{
    AudioCapture microphone;
    microphone.setDeviceName(PrivatePulse::microphone);
    AudioOutput radio;
    radio.setDeviceName(PrivatePulse::radio);
    AudioCapture receive;
    receive.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::radio));
    AudioOutput monitor;
    monitor.setDeviceName(PrivatePulse::speakers);
    radio.connectInput(&microphone);
    monitor.connectInput(&receive);
    radio.open();
    microphone.start();
    monitor.open();
    receive.start();

    pulse.restart();
    ASSERT_EQ(pulse.failure(), "");
    ASSERT_TRUE(waitUntil([&] {
        return radio.wasDropped() && microphone.wasDropped() && monitor.wasDropped()
            && receive.wasDropped();
    }));
    radio.reopen();
    microphone.reopen();
    monitor.reopen();
    receive.reopen();
    EXPECT_TRUE(
        radio.isOpen() && microphone.isRunning() && monitor.isOpen() && receive.isRunning());
    EXPECT_EQ(pulse.pactl({"list", "short", "sink-inputs"}).count('\n'), 2);
    EXPECT_EQ(pulse.pactl({"list", "short", "source-outputs"}).count('\n'), 2);
}

} // namespace
