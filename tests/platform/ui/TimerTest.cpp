/*
 * Checks the rules of platform::Timer against the fixture's clock, which moves only when advanced.
 * Each table case builds a timer from an interval and an enabled flag, applies timed actions by
 * advancing the clock to each action's time, then runs the clock on to 350 ms and compares the
 * times at which timeout fired. Further tests check that handlers of ticks due together see each
 * other's changes. The last two use the real Qt clock: one for ticks during a nested event loop,
 * one for a stop issued by another tick due at the same moment.
 */
#include "platform/ui/Timer.h"
#include "StationFixture.h"
#include "platform/ui/Clock.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// One step of a case: when the clock reaches at, in ms, apply runs against the timer.
struct Action {
    qint64 at;
    std::function<void(platform::Timer&)> apply;
};

struct TimerCase {
    const char* name;
    int interval;
    bool enabled;
    std::vector<Action> actions;
    std::vector<qint64> expectedTicks; // within the first 350 ms
};

// Action bodies for the table; interval(ms) builds one that sets a new interval, so interval(200)
// at 50 ms in IntervalChangeRestarts moves the next tick to 250.
const auto enable = [](platform::Timer& t) { t.setEnabled(true); };
const auto disable = [](platform::Timer& t) { t.setEnabled(false); };
const auto interval = [](int ms) { return [ms](platform::Timer& t) { t.setInterval(ms); }; };

class TimerRules : public StationFixture, public ::testing::WithParamInterface<TimerCase> { };

TEST_P(TimerRules, TicksAtTheExpectedTimes)
{
    const TimerCase& c = GetParam();
    platform::Timer timer(c.interval, c.enabled);
    std::vector<qint64> ticks;
    QObject::connect(&timer, &platform::Timer::timeout, [&] { ticks.push_back(clock.nowMs()); });
    for (const Action& action : c.actions) {
        // Advances by the gap to the action's time; two actions at the same time, as in
        // DisableEnableRestarts, advance by zero the second time.
        clock.advance(action.at - clock.nowMs());
        action.apply(timer);
    }
    // A tick due exactly at 350 counts: DisableEnableRestarts restarts at 50 and expects 150, 250
    // and 350.
    clock.advance(350 - clock.nowMs());
    EXPECT_EQ(ticks, c.expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(Table, TimerRules,
    ::testing::Values(TimerCase {"Periodic", 100, true, {}, {100, 200, 300}},
        TimerCase {"DisabledNeverFires", 100, false, {}, {}},
        TimerCase {"EnableTwiceChangesNothing", 100, true, {{50, enable}}, {100, 200, 300}},
        TimerCase {
            "DisableEnableRestarts", 100, true, {{50, disable}, {50, enable}}, {150, 250, 350}},
        TimerCase {"EnableLater", 100, false, {{120, enable}}, {220, 320}},
        TimerCase {"IntervalChangeRestarts", 100, true, {{50, interval(200)}}, {250}},
        TimerCase {"SameIntervalChangesNothing", 100, true, {{50, interval(100)}}, {100, 200, 300}},
        TimerCase {"ZeroNeverFires", 0, true, {}, {}},
        TimerCase {"NegativeNeverFires", -5, true, {}, {}},
        TimerCase {"ZeroStopsRunning", 100, true, {{150, interval(0)}}, {100}},
        TimerCase {"IntervalWhileDisabledStaysOff", 100, false, {{50, interval(60)}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TimerOrder : public StationFixture { };

TEST_F(TimerOrder, DueTicksFireInTimeOrderAndHandlersSeeEachOther)
{
    platform::Timer slow(300, true);
    platform::Timer fast(100, true);
    QStringList order;
    QObject::connect(&fast, &platform::Timer::timeout, [&] {
        order << QStringLiteral("fast %1").arg(clock.nowMs());
        // Both timers are next due at 300; slow is switched off here at 200, so its first tick
        // never comes and only fast appears.
        if (clock.nowMs() == 200)
            slow.setEnabled(false);
    });
    QObject::connect(&slow, &platform::Timer::timeout,
        [&] { order << QStringLiteral("slow %1").arg(clock.nowMs()); });
    clock.advance(400);
    EXPECT_EQ(order, (QStringList {"fast 100", "fast 200", "fast 300", "fast 400"}));
}

// The real clock: a box opened by a tick runs a nested event loop, in which the timer goes on.
TEST(RealTimer, TicksWhileAnEarlierTickWaitsInANestedLoop)
{
    platform::QtClock clock;
    QEventLoop box;
    int ticks = 0;
    int ticksWhileOpen = -1;
    const auto engine = clock.createTimerEngine([&] {
        if (++ticks == 1) {
            // The first tick blocks here in a nested loop; ticks 2 and 3 must arrive inside it,
            // and the third quits it, so ticksWhileOpen counts the ticks seen while it ran.
            box.exec();
            ticksWhileOpen = ticks - 1;
        } else if (ticks == 3) {
            box.quit();
        }
    });
    // Ends the nested loop after 2 s should the ticks stop, so the test ends on a failed
    // expectation instead of hanging.
    QTimer::singleShot(2000, &box, &QEventLoop::quit);
    engine->start(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticksWhileOpen >= 0; }, 3000));
    engine->stop();
    EXPECT_GE(ticksWhileOpen, 2);
}

TEST(RealTimer, StoppedFromAnotherTickDueAtTheSameTimeNeverTicks)
{
    platform::QtClock clock;
    int ticks = 0;
    std::unique_ptr<platform::TimerEngine> stopped;
    const auto stopper = clock.createTimerEngine([&] { stopped->stop(); });
    stopped = clock.createTimerEngine([&] { ++ticks; });
    // Started first with the same 5 ms interval, stopper fires before stopped at their shared due
    // time and stops it, so stopped must never tick.
    stopper->start(5);
    stopped->start(5);
    QTest::qWait(50);
    stopper->stop();
    EXPECT_EQ(ticks, 0);
}

} // namespace
