#include "platform/audio/MessagePlayback.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "platform/audio/AudioFileDecoder.h"
#include "platform/ui/Error.h"

#include <functional>

namespace {

using platform::AudioFileDecoder;
using platform::MessagePlayback;

constexpr int rate = AudioFileDecoder::sampleRate;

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
        player->setSink([this](std::span<const qint16> samples, int channels) {
            sinkChannels = channels;
            framesHandedOver += qint64(samples.size()) / channels;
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
        player.reset();
        StationFixture::TearDown();
    }

    // Advances in the steps of the main window's 300 ms timer until the player stops.
    void playToTheEnd()
    {
        for (int step = 0; player->isPlaying() && step < 100; ++step)
            clock.advance(300);
        ASSERT_FALSE(player->isPlaying());
    }

    std::unique_ptr<MessagePlayback> player;
    std::vector<Progress> progress;
    qint64 framesHandedOver = 0;
    int sinkChannels = 0;
    int stops = 0;
    qint64 stoppedAtMs = -1;
};

struct FileCase {
    const char* name;
    std::function<QString()> make;
    int channels;
};

class PlayingToTheEnd : public Playing, public ::testing::WithParamInterface<FileCase> { };

TEST_P(PlayingToTheEnd, StaysBelowTheMaximumUntilTheRealEndThenReachesItExactly)
{
    player->open(GetParam().make());
    EXPECT_GT(player->durationMs(), 0);
    player->start();
    playToTheEnd();

    ASSERT_GE(progress.size(), 2u);
    const Progress& last = progress.back();
    EXPECT_EQ(last.position, last.duration);
    EXPECT_EQ(last.duration, AudioFileDecoder::framesToMs(framesHandedOver));
    EXPECT_EQ(player->positionMs(), player->durationMs());
    EXPECT_EQ(player->durationMs(), last.duration);
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        ASSERT_EQ(progress[i].position, progress[i].atMs) << "the bar follows the clock";
        ASSERT_LT(progress[i].position, progress[i].duration) << "at " << progress[i].atMs;
        ASSERT_LE(progress[i].position, progress[i + 1].position);
    }
    EXPECT_EQ(stops, 1);
    EXPECT_GE(stoppedAtMs, last.duration);
    EXPECT_LT(stoppedAtMs, last.duration + MessagePlayback::tickMs);
    EXPECT_EQ(sinkChannels, GetParam().channels);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayingToTheEnd,
    ::testing::Values(FileCase {"WavMono",
                          [] { return TestMedia::tone("mono.wav", 1.5, rate, 1, "pcm_s16le"); }, 1},
        FileCase {
            "Mp3Stereo", [] { return TestMedia::tone("tone.mp3", 1.5, rate, 2, "libmp3lame"); }, 2},
        FileCase {
            "WmaStereo", [] { return TestMedia::tone("tone.wma", 1.5, rate, 2, "wmav2"); }, 2},
        FileCase {"VbrMp3EstimatedLonger",
            [] { return TestMedia::headerlessVbrMp3("vbr-long.mp3", true, 1.5); }, 2},
        FileCase {"VbrMp3EstimatedShorter",
            [] { return TestMedia::headerlessVbrMp3("vbr-short.mp3", false, 1.5); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playing, HandsTheAudioOverAheadOfThePositionByAtMostTheLead)
{
    player->open(TestMedia::tone("mono.wav", 1.5, rate, 1, "pcm_s16le"));
    player->start();
    playToTheEnd();
    const qint64 leadFrames = qint64(MessagePlayback::leadMs) * rate / 1000;
    for (const Progress& p : progress) {
        const qint64 positionFrames = p.atMs * rate / 1000;
        ASSERT_LE(p.framesHandedOver, positionFrames + leadFrames) << "at " << p.atMs;
        ASSERT_GE(p.framesHandedOver, std::min(positionFrames, framesHandedOver))
            << "at " << p.atMs;
    }
}

TEST_F(Playing, StartsAgainFromTheBeginningAfterTheEnd)
{
    player->open(TestMedia::tone("mono.wav", 0.5, rate, 1, "pcm_s16le"));
    player->start();
    playToTheEnd();
    const qint64 firstFrames = std::exchange(framesHandedOver, 0);
    progress.clear();

    player->start();
    EXPECT_EQ(progress.front().position, 0);
    playToTheEnd();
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
                p.open(TestMedia::tone("other.wav", 0.3, rate, 2, "pcm_s16le"));
            },
            true},
        EndCase {"OpenMissing",
            [](MessagePlayback& p) {
                EXPECT_THROW(p.open(TestMedia::missing("gone.wav")), platform::Error);
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playing, OpeningAnUnplayableFileRaisesAtOnceAndLeavesNothingOpen)
{
    const QString path = TestMedia::bytes("noise.mp3", QByteArray(4096, '\x5a'));
    try {
        player->open(path);
        FAIL() << "opened " << path.toStdString();
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.text().contains(path)) << error.what();
    }
    EXPECT_FALSE(player->isOpen());
    EXPECT_EQ(player->durationMs(), 0);
    EXPECT_THROW(player->start(), platform::Error);
    EXPECT_TRUE(progress.empty());
}

} // namespace
