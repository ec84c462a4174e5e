/*
 * Drives MessagePlayback on StationFixture's virtual clock and checks what it reports and what it
 * hands to its sink. The Playing fixture records every progressChanged as a Progress holding the
 * clock time and the frames handed over so far, counts stopped signals, and steps the clock by 300
 * ms until playback ends. Parameterized suites play several formats to the end and end a play in
 * several ways; other tests cover a file truncated during play, a restart after the end and an
 * unplayable file. The last test runs on the real clock while the UI thread stalls.
 */
#include "platform/audio/MessagePlayback.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "platform/audio/AudioFileDecoder.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <functional>

namespace {

using platform::AudioFileDecoder;
using platform::MessagePlayback;
using platform::MessageStream;

// Multiplying before dividing keeps the precision: at 44100 frames per second, 250 ms gives 11025
// frames, and 1 ms gives 44, with the 0.1 cut.
constexpr int rate = AudioFileDecoder::sampleRate;

qint64 framesAtMs(qint64 ms)
{
    return ms * rate / 1000;
}

// One progressChanged report, together with the clock time and the frames handed over at that
// moment.
struct Progress {
    qint64 atMs;
    qint64 position;
    qint64 duration;
    qint64 framesHandedOver;
};

// A player on the virtual clock that records what it reports and what it hands over.
class Playing : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        player = std::make_unique<MessagePlayback>();
        player->setSink([this](std::span<const platform::Sample> samples) {
            // The count is halved, so what the sink receives is taken as two channels per frame,
            // mono files included.
            framesHandedOver += qint64(samples.size()) / 2;
        });
        QObject::connect(player.get(), &MessagePlayback::progressChanged,
            [this](qint64 position, qint64 duration) {
                progress.push_back({clock.nowMs(), position, duration, framesHandedOver});
            });
        QObject::connect(player.get(), &MessagePlayback::stopped, [this] {
            ++stops;
            stoppedAtMs = clock.nowMs();
        });
    }
    void TearDown() override
    {
        // The player goes first, while the clock and the rest of the fixture still exist.
        player.reset();
        StationFixture::TearDown();
    }

    // Advances in the steps of the main window's 300 ms timer until the player stops.
    void playToTheEnd()
    {
        // The cap of 100 steps, 30 s of virtual time, bounds a player that never stops; the
        // assertion then fails.
        for (int step = 0; player->isPlaying() && step < 100; ++step)
            clock.advance(300);
        ASSERT_FALSE(player->isPlaying());
    }

    std::unique_ptr<MessagePlayback> player;
    std::vector<Progress> progress;
    qint64 framesHandedOver = 0;
    int stops = 0;
    qint64 stoppedAtMs = -1;
};

struct FileCase {
    const char* name;
    std::function<QString()> make;
};

class PlayingToTheEnd : public Playing, public ::testing::WithParamInterface<FileCase> { };

TEST_P(PlayingToTheEnd, StaysBelowTheMaximumUntilTheRealEndThenReachesItExactly)
{
    // The factory makes the file only when the test runs.
    player->open(GetParam().make());
    EXPECT_GT(player->durationMs(), 0);
    player->start();
    playToTheEnd();

    ASSERT_GE(progress.size(), 2u);
    const Progress& last = progress.back();
    // The final report equals the duration, and that duration is what was really handed over,
    // whatever the file's header estimated.
    EXPECT_EQ(last.position, last.duration);
    EXPECT_EQ(last.duration, AudioFileDecoder::framesToMs(framesHandedOver));
    EXPECT_EQ(player->positionMs(), player->durationMs());
    EXPECT_EQ(player->durationMs(), last.duration);
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        // Each report but the last lies within one pacer tick behind the clock: atMs - tickMs <=
        // position <= atMs.
        ASSERT_LE(progress[i].position, progress[i].atMs) << "the bar follows the clock";
        ASSERT_GE(progress[i].position, progress[i].atMs - MessageStream::tickMs);
        // Only the final report may reach the duration.
        ASSERT_LT(progress[i].position, progress[i].duration) << "at " << progress[i].atMs;
        ASSERT_LE(progress[i].position, progress[i + 1].position);
    }
    EXPECT_EQ(stops, 1);
    // The stop comes at the end at the earliest and within one tick of each of the two pacers
    // after it.
    EXPECT_GE(stoppedAtMs, last.duration);
    EXPECT_LE(stoppedAtMs, last.duration + MessageStream::tickMs + MessagePlayback::tickMs);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayingToTheEnd,
    ::testing::Values(
        FileCase {"WavMono", [] { return TestMedia::tone("mono.wav", 1.5, rate, 1, "pcm_s16le"); }},
        FileCase {
            "Mp3Stereo", [] { return TestMedia::tone("tone.mp3", 1.5, rate, 2, "libmp3lame"); }},
        FileCase {"WmaStereo", [] { return TestMedia::tone("tone.wma", 1.5, rate, 2, "wmav2"); }},
        FileCase {"VbrMp3EstimatedLonger",
            [] { return TestMedia::headerlessVbrMp3("vbr-long.mp3", true, 1.5); }},
        FileCase {"VbrMp3EstimatedShorter",
            [] { return TestMedia::headerlessVbrMp3("vbr-short.mp3", false, 1.5); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playing, HandsTheAudioOverAheadOfThePositionByAtMostTheLead)
{
    player->open(TestMedia::tone("mono.wav", 1.5, rate, 1, "pcm_s16le"));
    player->start();
    playToTheEnd();
    // The pacer may run ahead of the clock by leadMs, here in frames.
    const qint64 leadFrames = framesAtMs(MessageStream::leadMs);
    for (const Progress& p : progress) {
        ASSERT_LE(p.framesHandedOver, framesAtMs(p.atMs) + leadFrames) << "at " << p.atMs;
        if (p.atMs < MessageStream::tickMs)
            continue; // before the first tick of the pacer
        // At least what was due at the previous tick must be out, capped by the total so the
        // file's end doesn't fail the check.
        const qint64 dueAtTheLastTick = framesAtMs(p.atMs - MessageStream::tickMs) + leadFrames;
        ASSERT_GE(p.framesHandedOver, std::min(dueAtTheLastTick, framesHandedOver))
            << "at " << p.atMs;
    }
}

// A file that can no longer be read midway ends where its audio ends, and the bar is full.
TEST_F(Playing, AFileThatFailsAfterAGoodStartEndsEarly)
{
    const QString path = TestMedia::tone("cut.wav", 10.0, rate, 1, "pcm_s16le");
    player->open(path);
    player->start();
    // The file is emptied after playback has started, so only what was already read can still come
    // out.
    ASSERT_TRUE(QFile::resize(path, 0));
    playToTheEnd();
    EXPECT_GT(framesHandedOver, 0);
    // 6000 ms is well under the 10 s the tone would last.
    EXPECT_LT(framesHandedOver, framesAtMs(6000)) << "more than the opening and the queue read";
    // The duration shrinks to the audio that came out, so the bar still ends full.
    EXPECT_EQ(player->durationMs(), AudioFileDecoder::framesToMs(framesHandedOver));
    EXPECT_EQ(player->positionMs(), player->durationMs());
    EXPECT_EQ(stops, 1);
}

TEST_F(Playing, StartsAgainFromTheBeginningAfterTheEnd)
{
    player->open(TestMedia::tone("mono.wav", 0.5, rate, 1, "pcm_s16le"));
    player->start();
    playToTheEnd();
    // Saves the first run's count and resets it for the second.
    const qint64 firstFrames = std::exchange(framesHandedOver, 0);
    progress.clear();

    player->start();
    // start reports at once, so front() exists after the clear above, and a replay begins at 0.
    EXPECT_EQ(progress.front().position, 0);
    playToTheEnd();
    // The replay hands over exactly as much as the first run.
    EXPECT_EQ(framesHandedOver, firstFrames);
    EXPECT_EQ(stops, 2);
}

struct EndCase {
    const char* name;
    std::function<void(MessagePlayback&)> end;
    bool staysOpen;
};

class EndingEarly : public Playing, public ::testing::WithParamInterface<EndCase> { };

TEST_P(EndingEarly, NotifiesOnceAndReportsNoMoreProgress)
{
    player->open(TestMedia::tone("mono.wav", 1.5, rate, 1, "pcm_s16le"));
    player->start();
    clock.advance(500);
    GetParam().end(*player);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->isOpen(), GetParam().staysOpen);

    progress.clear();
    const qint64 handedOver = framesHandedOver;
    // Three virtual seconds and a second stop must bring no progress, no audio and no second
    // stopped signal.
    clock.advance(3000);
    player->stop();
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(framesHandedOver, handedOver);
    EXPECT_EQ(stops, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, EndingEarly,
    ::testing::Values(EndCase {"Stop", [](MessagePlayback& p) { p.stop(); }, true},
        EndCase {"Close", [](MessagePlayback& p) { p.close(); }, false},
        EndCase {"OpenAnother",
            [](MessagePlayback& p) {
                // Opening another file ends this play but leaves a file open.
                p.open(TestMedia::tone("other.wav", 0.3, rate, 2, "pcm_s16le"));
            },
            true},
        EndCase {"OpenMissing",
            [](MessagePlayback& p) {
                // Opening a missing file throws and leaves nothing open, as the table's false
                // says.
                EXPECT_THROW(p.open(TestMedia::missing("gone.wav")), platform::Error);
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playing, OpeningAnUnplayableFileRaisesAtOnceAndLeavesNothingOpen)
{
    // 4096 copies of one byte under an mp3 name.
    const QString path = TestMedia::bytes("noise.mp3", QByteArray(4096, '\x5a'));
    try {
        player->open(path);
        FAIL() << "opened " << path.toStdString();
    } catch (const platform::Error& error) {
        // The error text names the file.
        EXPECT_TRUE(error.text().contains(path)) << error.what();
    }
    EXPECT_FALSE(player->isOpen());
    EXPECT_EQ(player->durationMs(), 0);
    // With nothing open, start throws and reports nothing.
    EXPECT_THROW(player->start(), platform::Error);
    EXPECT_TRUE(progress.empty());
}

// On the real clock, with its threads.
TEST(PlayingOnTheRealClock, AStalledUiThreadDoesNotHoldTheMessageBack)
{
    platform::QtClock clock;
    // The real clock is installed only for the block below; the player is destroyed at its end,
    // before the clock is removed.
    platform::Clocks::install(&clock);
    {
        MessagePlayback player;
        std::atomic<qint64> frames = 0;
        player.setSink([&](std::span<const platform::Sample> samples) {
            frames += qint64(samples.size()) / 2;
        });
        bool stopped = false;
        QObject::connect(&player, &MessagePlayback::stopped, [&] { stopped = true; });
        player.open(TestMedia::tone("stall.wav", 1.0, rate, 1, "pcm_s16le"));
        player.start();

        // The main thread sleeps without handling events, yet the player's own threads must keep
        // the sink fed: at least 250 ms of audio in these 500 ms.
        QThread::msleep(500); // a roger beep, a slow handler
        EXPECT_GE(frames.load(), framesAtMs(250)) << "the message ran dry behind the UI thread";

        QElapsedTimer waited;
        waited.start();
        // Events are processed for up to 10 s so that the stopped signal gets delivered to this
        // thread.
        while (!stopped && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(stopped);
        // The 1.0 s tone is exactly `rate` frames.
        EXPECT_EQ(frames.load(), rate) << "the whole message";
        EXPECT_EQ(player.positionMs(), player.durationMs());
    }
    platform::Clocks::install(nullptr);
}

} // namespace
