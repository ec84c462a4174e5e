/*
 * Tests PulseToneService against a private sound server. The fixture records the first channel of
 * the speakers' monitor, and each test measures from that recording how long a tone sounded, its
 * pitch and where it stopped. The tests also time how long beep holds its caller. Cases cover a
 * tone's length, a zero-length tone cutting a long one, a newer tone taking over, sound after a
 * server restart, and a paused server. Time and frame tolerances are widened by sanitizerSlowdown.
 */
#include "PulseFixture.h"
#include "Recorder.h"
#include "Signals.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/PulseToneService.h"
#include "platform/audio/SanitizerSlowdown.h"

#include <QElapsedTimer>
#include <thread>

using namespace platform;

namespace {

// Samples louder than this count as tone, which keeps fades and low noise out of the measured
// span.
constexpr int loud = 16383 / 3; // a third of the tone's amplitude

// Listens to the default output's monitor while tones play.
class PulseTone : public PulseFixture {
protected:
    void SetUp() override
    {
        PulseFixture::SetUp();
        listener.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::speakers));
        recorder.connectInput(&listener);
        listener.start();
        // Waits until the monitor delivers frames, so a tone played next is not missed while
        // capture is still starting.
        ASSERT_TRUE(waitUntil([&] { return recorder.frames() > 0; }));
    }

    bool heard(std::size_t fromFrame = 0)
    {
        const auto samples = recorder.samples();
        // loudSpan's end is 0 when nothing is loud, so heard() is false on silence. With fromFrame
        // it counts only tone that ends after that frame.
        return testsignal::loudSpan(samples, loud).end > fromFrame;
    }

    AudioCapture listener;
    Recorder recorder;
    PulseToneService tones;
};

TEST_F(PulseTone, SoundsTheToneForItsLengthAndBlocksTheCaller)
{
    QElapsedTimer blocked;
    blocked.start();
    tones.beep(1000, 350);
    EXPECT_NEAR(blocked.elapsed(), 350, 30 * sanitizerSlowdown);

    // Wait for the tone to have passed the monitor, and a little silence after it.
    ASSERT_TRUE(waitUntil([&] {
        const auto samples = recorder.samples();
        const auto span = testsignal::loudSpan(samples, loud);
        // At least 50 ms of frames must follow the loud span, so the span is measured only after
        // the tone has ended rather than while it is still growing.
        return span.end > 0 && samples.size() > span.end + testsignal::framesOf(50);
    }));
    const auto samples = recorder.samples();
    const auto span = testsignal::loudSpan(samples, loud);
    EXPECT_NEAR(static_cast<double>(span.frames()), testsignal::framesOf(350),
        testsignal::framesOf(20 * sanitizerSlowdown));
    EXPECT_NEAR(testsignal::frequency(samples, span), 1000.0, 3.0);
}

TEST_F(PulseTone, ASilentToneCutsALongOneAndReleasesItsCaller)
{
    QElapsedTimer longToneCaller;
    std::thread tune([&] {
        // 3,000,000 ms is far longer than the test. longToneCaller starts only when beep returns,
        // so its isValid() shows the cut released this caller.
        tones.beep(1000, 3'000'000);
        longToneCaller.start();
    });
    ASSERT_TRUE(waitUntil([&] { return heard(); }));
    // The frame count when the cut is asked for; the tone must stop within cutWithin frames of it.
    const std::size_t cutAt = recorder.frames();
    QElapsedTimer cutCaller;
    cutCaller.start();
    tones.beep(1000, 0);
    EXPECT_LT(cutCaller.elapsed(), 20 * sanitizerSlowdown);
    tune.join();
    EXPECT_TRUE(longToneCaller.isValid());

    const std::size_t cutWithin = testsignal::framesOf(50 * sanitizerSlowdown);
    // Waits for four times the allowance past the cut, so tone still sounding late would be in the
    // recording.
    ASSERT_TRUE(waitUntil([&] { return recorder.frames() > cutAt + 4 * cutWithin; }));
    const auto span = testsignal::loudSpan(recorder.samples(), loud);
    EXPECT_LE(span.end, cutAt + cutWithin);
}

TEST_F(PulseTone, ANewerToneTakesOverTheChannel)
{
    std::thread first([&] { tones.beep(500, 3'000'000); });
    ASSERT_TRUE(waitUntil([&] { return heard(); }));
    QElapsedTimer second;
    second.start();
    tones.beep(1000, 200);
    first.join();
    EXPECT_NEAR(second.elapsed(), 200, 30 * sanitizerSlowdown);
    ASSERT_TRUE(waitUntil([&] {
        return recorder.frames()
            > testsignal::framesOf(100) + testsignal::loudSpan(recorder.samples(), loud).end;
    }));
    const auto samples = recorder.samples();
    const auto span = testsignal::loudSpan(samples, loud);
    // The last 150 ms of loud audio hold only the 1000 Hz tone; earlier parts of the span include
    // the 500 Hz one.
    const testsignal::Span lastTone {span.end - testsignal::framesOf(150), span.end};
    EXPECT_NEAR(testsignal::frequency(samples, lastTone), 1000.0, 5.0);
}

TEST_F(PulseTone, SoundsAgainAfterTheServerRestarted)
{
    tones.beep(1000, 50);
    pulse.restart();
    ASSERT_EQ(pulse.failure(), "");
    // The restart drops the capture stream, which has to stop before it can be started again.
    ASSERT_TRUE(waitUntil([&] { return !listener.isRunning(); }));
    listener.start();
    const std::size_t restartedAt = recorder.frames();
    ASSERT_TRUE(waitUntil([&] { return recorder.frames() > restartedAt; }));

    tones.beep(1000, 200);
    EXPECT_TRUE(waitUntil([&] { return heard(restartedAt); }));
}

TEST_F(PulseTone, AStoppedServerHoldsTheCallersOfASequenceLittleLongerThanTheirTones)
{
    pulse.pause();
    QElapsedTimer sequence;
    sequence.start();
    for (int tone = 0; tone < 3; ++tone)
        tones.beep(1000, 100);
    const qint64 took = sequence.elapsed();
    pulse.resume();
    // The first tone waits its length and a margin for the server; the others only their length.
    EXPECT_GE(took, 300);
    EXPECT_LT(took, 1000 * sanitizerSlowdown);
}

} // namespace
