/*
 * Plays a one-second WAV of constant level through MessagePlayer into an AudioOutput and checks
 * that every frame reaches the fixture's audio device and that the progress bar ends at its
 * maximum. Each 10 ms step advances the virtual clock and pulls 441 frames from the "Default"
 * device, counting frames whose first sample is non-zero.
 */
#include "platform/audio/MessagePlayer.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "platform/audio/AudioOutput.h"
#include "platform/ui/BarValue.h"

namespace {

// A message played into an output arrives there whole, at the pace of the device.
class MessageIntoOutput : public StationFixture { };

TEST_F(MessageIntoOutput, ArrivesWholeAndTheBarEndsAtItsMaximum)
{
    const QString file = TestMedia::file(
        "level.wav", {"-f", "lavfi", "-i", "aevalsrc=0.3|0.3:d=1:s=44100", "-c:a", "pcm_s16le"});
    platform::MessagePlayer player;
    platform::BarValue progress;
    player.linkProgress(&progress);
    platform::AudioOutput output;
    output.connectInput(&player);
    output.open();
    player.setFileName(file);
    player.start();

    constexpr std::size_t framesPer10Ms = 441;
    std::size_t levelFrames = 0;
    // 200 steps are two seconds, twice the file's length, so the whole message and its end arrive.
    for (int step = 0; step < 200; ++step) {
        clock.advance(10);
        const std::vector<platform::Sample> played = audio.play("Default", framesPer10Ms);
        for (std::size_t i = 0; i < played.size(); i += 2)
            levelFrames += played[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(levelFrames, 44100u) << "no audio dropped between the player and the device";
    EXPECT_EQ(progress.value(), progress.maximum());
}

} // namespace
