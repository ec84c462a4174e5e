#include "platform/ui/Timer.h"
#include "StationFixture.h"

#include <functional>
#include <vector>

namespace {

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
        clock.advance(action.at - clock.nowMs());
        action.apply(timer);
    }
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
        if (clock.nowMs() == 200)
            slow.setEnabled(false);
    });
    QObject::connect(&slow, &platform::Timer::timeout,
        [&] { order << QStringLiteral("slow %1").arg(clock.nowMs()); });
    clock.advance(400);
    EXPECT_EQ(order, (QStringList {"fast 100", "fast 200", "fast 300", "fast 400"}));
}

} // namespace
