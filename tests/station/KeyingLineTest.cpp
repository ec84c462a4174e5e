#include "EngineFixture.h"
#include "platform/ui/Error.h"

#include <QSignalSpy>

// The keying line, the latch and its time-out clock, and the operator's hand keying, without
// any window.

namespace {

using RogerBeep = KeyingLine::RogerBeep;

class KeyingLineEngine : public EngineFixture { };

TEST_F(KeyingLineEngine, KeysTheChosenLineAndReleasesWithTheRogerBeepWhenOn)
{
    QSignalSpy keyed(&line(), &KeyingLine::keyedChanged);
    line().setLine(platform::OutputLine::Dtr);
    line().setRogerBeep(true);
    line().key();
    line().release(RogerBeep::WhenOnAndKeyed);
    EXPECT_EQ(log.take(), QStringList({"open ttyUSB0", "DTR on"}) + rogerBeep
            + QStringList {"close ttyUSB0"});
    ASSERT_EQ(keyed.count(), 2);
    EXPECT_TRUE(keyed[0][0].toBool());
    EXPECT_FALSE(keyed[1][0].toBool());
}

// An operator's own keying ends the repeat loop before the port opens.
TEST_F(KeyingLineEngine, AnOperatorsKeyingEndsTheRepeatLoopFirst)
{
    QStringList order;
    QObject::connect(&line(), &KeyingLine::preparingToKey, [&] {
        order << (line().isKeyed() ? "keyed" : "not keyed");
    });
    line().key(KeyingLine::Opening::EndingRepeatLoop);
    line().key(KeyingLine::Opening::Plain);
    EXPECT_EQ(order, QStringList {"not keyed"});
}

// Whatever ends a transmission, no failure leaves the port open: a raise that fails and a roger
// beep that fails both close it.
TEST_F(KeyingLineEngine, NoFailureLeavesThePortOpen)
{
    serial.failLines(true);
    EXPECT_THROW(line().key(), platform::Error);
    EXPECT_FALSE(line().isKeyed());
    serial.failLines(false);

    class FailingTone final : public platform::ToneService {
    public:
        void beep(int, int) override { throw platform::Error(QStringLiteral("no sound")); }
    } failing;
    platform::Tones::install(&failing);
    line().setRogerBeep(true);
    line().key();
    EXPECT_THROW(line().release(RogerBeep::WhenOn), platform::Error);
    platform::Tones::install(&tones);
    EXPECT_FALSE(line().isKeyed());
}

// Whatever closes the port, Esc's latch and its time-out clock end with it.
TEST_F(KeyingLineEngine, ClosingThePortEndsTheLatchAndItsClock)
{
    TxTimeout& timeout = engines->txTimeout();
    line().key();
    line().latch();
    timeout.start();
    clock.advance(5000);
    EXPECT_EQ(timeout.seconds(), 6);
    line().close();
    EXPECT_FALSE(line().isLatched());
    EXPECT_FALSE(timeout.isRunning());
    EXPECT_EQ(timeout.seconds(), 1);
}

TEST_F(KeyingLineEngine, TimeOutBeepsOnlyWhileTheLineIsKeyed)
{
    TxTimeout& timeout = engines->txTimeout();
    timeout.start();
    clock.advance(100'000);
    EXPECT_EQ(log.take(), QStringList {}) << "counting, but nothing is keyed";
    line().key();
    log.clear();
    clock.advance(1000);
    EXPECT_EQ(log.take(), (QStringList {"tone 1000 50", "tone 1000 50", "tone 1000 50"}));
}

struct HandCase {
    const char* name;
    bool latchMode;
    // What each press and its release do to the line.
    std::vector<bool> keyedAfterPress;
    std::vector<bool> keyedAfterRelease;
};

class HandKeying : public KeyingLineEngine, public ::testing::WithParamInterface<HandCase> { };

TEST_P(HandKeying, HeldOrLatchedByTheMode)
{
    const HandCase& c = GetParam();
    engines->modes().pttLatch = c.latchMode;
    PttKeying& ptt = engines->ptt();
    for (std::size_t press = 0; press < c.keyedAfterPress.size(); ++press) {
        SCOPED_TRACE(press);
        ptt.press(PttKeying::Hand::Mouse);
        EXPECT_EQ(line().isKeyed(), c.keyedAfterPress[press]);
        ptt.buttonReleased();
        EXPECT_EQ(line().isKeyed(), c.keyedAfterRelease[press]);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HandKeying,
    ::testing::Values(HandCase {"Momentary", false, {true, true}, {false, false}},
        HandCase {"Latched", true, {true, false, true}, {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A port that cannot be opened: the P.T.T. tells it in a box and keys nothing.
TEST_F(KeyingLineEngine, HandKeyingOnAMissingPortTellsItOnce)
{
    serial.failOpen("ttyUSB0", "No such file or directory");
    engines->ptt().press(PttKeying::Hand::Keyboard);
    EXPECT_EQ(log.take(), QStringList {"box Error: No se ha detectado ningún puerto COM."});
    EXPECT_FALSE(line().isKeyed());
}

} // namespace
