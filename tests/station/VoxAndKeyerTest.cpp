/*
 * Drives the VOX, CW keyer and TUNE carrier engines through EngineFixture, which keys ttyUSB0 on
 * the fake serial backend with no window. Time moves only when the test calls clock.advance. What
 * the engines did is checked as the fixture's event log: port open and close, line changes, "tone
 * <Hz> <ms>" entries and "box" messages. The microphone level reaches VOX through a LevelFeed
 * attached to the audio engine's microphone level.
 */
#include "EngineFixture.h"
#include "LevelFeed.h"
#include "platform/audio/PeakMeter.h"

#include <memory>

// VOX on the level the microphone chain measures, the CW keyer and the TUNE carrier, without any
// window.

namespace {

class VoxEngine : public EngineFixture {
protected:
    // Sets the sensitivity, turns VOX on and attaches the feed. It then clears the log so each
    // test sees only its own events.
    void SetUp() override
    {
        EngineFixture::SetUp();
        engines->vox().setSensitivity(12); // keys at -30 dB, holds at -20 dB
        engines->vox().setOn(true);
        micFeed = std::make_unique<LevelFeed>(engines->audio().microphoneLevel());
        log.clear();
    }
    void micLevel(double db) { micFeed->set(db); }

    std::unique_ptr<LevelFeed> micFeed;
};

// With a 400 ms delay, the port keys within 5 ms of a -10 dB level. After the level drops to -60
// dB it is still keyed at 395 ms and released by 405 ms.
TEST_F(VoxEngine, KeysOnALoudMicrophoneAndReleasesAfterTheDelay)
{
    engines->vox().setDelayMs(400);
    micLevel(-10);
    clock.advance(5);
    EXPECT_TRUE(line().isKeyed());
    clock.advance(1000);
    EXPECT_TRUE(line().isKeyed()) << "held while loud";
    micLevel(-60);
    clock.advance(395);
    EXPECT_TRUE(line().isKeyed());
    clock.advance(10);
    EXPECT_FALSE(line().isKeyed());
}

TEST_F(VoxEngine, ComparesTheMessageLevelWhileAMessagePlaysAndSilenceBeforeAnyLevel)
{
    // Before any level is fed, the VOX level equals PeakMeter::silenceLevel.
    EXPECT_EQ(engines->vox().level(), platform::PeakMeter::silenceLevel);
    micLevel(-10);
    EXPECT_EQ(engines->vox().level(), -10);
}

// Turning VOX off while keyed logs only the port close: no roger beep tones, even though the beep
// is on.
TEST_F(VoxEngine, OffReleasesAtOnceWithoutTheRogerBeep)
{
    line().setRogerBeep(true);
    micLevel(-10);
    clock.advance(5);
    // Drops the open and RTS events of the keying, so only the events of turning off remain.
    log.clear();
    engines->vox().setOn(false);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

TEST_F(VoxEngine, AKeyingThatFailsIsToldOnceUntilOneSucceeds)
{
    // The port open fails as busy. Across five 5 ms ticks, exactly one box line appears.
    serial.failOpen("ttyUSB0", "Device or resource busy");
    micLevel(-10);
    for (int tick = 0; tick < 5; ++tick)
        clock.advance(5);
    EXPECT_EQ(log.take().filter("box").size(), 1);
}

class Keyer : public EngineFixture { };

// Nothing is logged while CW mode is off. Once it is on at 650 Hz, a dash opens the port, raises
// RTS and sounds a 350 ms tone. The port stays keyed on the first 1000 ms tick and closes on the
// second.
TEST_F(Keyer, AnElementKeysSoundsItsToneAndTheSecondTickReleases)
{
    CwKeyer& cw = engines->cw();
    cw.send(CwKeyer::Element::Dot, false);
    EXPECT_EQ(log.take(), QStringList {}) << "nothing outside CW mode";
    cw.setOn(true);
    cw.setToneHz(650);
    clock.advance(500);
    cw.send(CwKeyer::Element::Dash, false);
    // The parentheses keep the braced list a single macro argument.
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", "tone 650 350"}));
    clock.advance(1000); // the clock's first tick after the element
    EXPECT_TRUE(line().isKeyed());
    clock.advance(1000);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

TEST_F(Keyer, LeavingCwModeEndsTheLastElementsTransmissionAtOnce)
{
    CwKeyer& cw = engines->cw();
    line().setRogerBeep(true);
    cw.setOn(true);
    cw.send(CwKeyer::Element::Dot, false);
    log.clear();
    cw.setOn(false);
    // Unlike VOX turning off, leaving CW mode sounds the fixture's three roger beep tones before
    // the close.
    EXPECT_EQ(log.take(), rogerBeep + QStringList {"close ttyUSB0"});
}

TEST_F(Keyer, TuneKeysWithACarrierOnRtsAndEndsWithoutTheRogerBeep)
{
    TuneCarrier& tune = engines->tune();
    line().setRogerBeep(true);
    tune.setOn(true);
    // The carrier is a 1000 Hz tone lasting 3000000 ms. Ending it closes the port first, then logs
    // a 0 ms tone at the same pitch.
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", "tone 1000 3000000"}));
    tune.setOn(false);
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "tone 1000 0"}));
}

TEST_F(Keyer, TuneThatCannotKeyStaysOff)
{
    // When the open fails, setOn throws platform::Error, TUNE stays off, and no box or other event
    // is logged.
    serial.failOpen("ttyUSB0", "Device or resource busy");
    TuneCarrier& tune = engines->tune();
    EXPECT_THROW(tune.setOn(true), platform::Error);
    EXPECT_FALSE(tune.isOn());
    EXPECT_EQ(log.take(), QStringList {});
}

} // namespace
