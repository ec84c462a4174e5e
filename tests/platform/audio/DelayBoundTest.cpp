/*
 * Tests the planner that, at each hand-over of frames to an output device, decides from what the
 * device holds whether to drop frames, restart some frames ahead, or do nothing. It also raises
 * and lowers its target fill. Each DelayBound is built from the targets, a slack and a window.
 * plan takes the held count (empty when unknown), the handed block size, the source's lead and
 * block length, and a time point the tests advance by hand. The table checks single decisions. The
 * later tests follow the target over dropouts and calm spells, the grace after a restart, and
 * lateness that must not count as a dropout.
 */
#include "platform/audio/DelayBound.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t target = 660;
constexpr std::size_t step = 220;
// The target is 660 frames, raised in steps of 220 up to 660 + 440 = 1100.
constexpr DelayBound::Targets targets {target, step, target + 2 * step, 1s};
constexpr std::size_t slack = 88;
constexpr auto window = 250ms;
constexpr std::size_t block = 441;

struct HandOverCase {
    const char* what;
    std::optional<std::ptrdiff_t> firstHeld; // the first hand-over, after opening
    std::optional<std::ptrdiff_t> laterHeld; // every later one, 10 ms apart over 300 ms
    DelayBound::Source source;
    // The first later hand-over that drops or restarts, if any.
    std::size_t drop;
    std::optional<std::size_t> restartAhead;
};

class DelayBoundCase : public ::testing::TestWithParam<HandOverCase> { };

TEST_P(DelayBoundCase, PlansTheHandOversOfAWindow)
{
    const HandOverCase& c = GetParam();
    DelayBound bound(targets, slack, window);
    DelayBound::Clock::time_point now {};
    bound.plan(c.firstHeld, block, c.source, now);
    DelayBound::Plan acted;
    // Up to 30 later hand-overs are made, 10 ms apart, and the first that drops or restarts is
    // kept. If none does, acted stays default: nothing dropped and no restart.
    for (int handOver = 0; handOver < 30; ++handOver) {
        now += 10ms;
        const auto plan = bound.plan(c.laterHeld, block, c.source, now);
        if (plan.dropFrames > 0 || plan.restartAheadFrames) {
            acted = plan;
            break;
        }
    }
    EXPECT_EQ(acted.dropFrames, c.drop);
    EXPECT_EQ(acted.restartAheadFrames, c.restartAhead);
}

// Held counts are taken before the 441-frame block lands. Steady holds 660 − 441 = 219, so the
// device reaches the target, and ran dry restarts 219 ahead for the same reason. A backlog of 200
// beyond that is cut by 200, while one of exactly the 88 of slack is left alone. With source
// blocks of 882 the restart is 660 + 882 − 441 = 1101.
INSTANTIATE_TEST_SUITE_P(HandOvers, DelayBoundCase,
    ::testing::Values(
        HandOverCase {"steady", 0, std::ptrdiff_t(target - block), {}, 0, std::nullopt},
        HandOverCase {"not yet known", std::nullopt, std::nullopt, {}, 0, std::nullopt},
        HandOverCase {"ran dry", 0, -10, {}, 0, target - block},
        HandOverCase {"small backlog, cut among the waiting frames", 0,
            std::ptrdiff_t(target - block + 200), {}, 200, std::nullopt},
        HandOverCase {
            "within the slack", 0, std::ptrdiff_t(target - block + slack), {}, 0, std::nullopt},
        HandOverCase {"backlog held by the device", 0, 5000, {}, 0, target - block},
        HandOverCase {
            "a source's lead is no backlog", 0, 2646, {.leadFrames = 2646}, 0, std::nullopt},
        HandOverCase {"a source's block is no backlog", 0, std::ptrdiff_t(target),
            {.blockFrames = block}, 0, std::nullopt},
        HandOverCase {"ran dry, a source in longer blocks", 0, -10, {.blockFrames = 2 * block}, 0,
            target + block}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Parameter names must be alphanumeric for gtest, so spaces and commas are removed. The
        // cast keeps isalnum defined for negative chars.
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

TEST(DelayBound, AFirstHandOverKeepsEveryFrameOfASourceWithALead)
{
    DelayBound bound(targets, slack, window);
    const auto plan = bound.plan(-500, 3087, {.leadFrames = 2646}, {});
    EXPECT_EQ(plan.dropFrames, 0u) << "a message plays whole from its first frame";
    // Nothing is cut although the device is 500 frames behind. The lead is 660 + 2646 − 3087 =
    // 219, the same sum as for a source's block.
    EXPECT_EQ(plan.restartAheadFrames, target + 2646 - 3087);
}

TEST(DelayBound, ABurstLongerThanTheTargetKeepsItsNewestFrames)
{
    DelayBound bound(targets, slack, window);
    const auto plan = bound.plan(-15000, 16000, {}, {});
    // Only the newest 660 frames fit the target, so 16000 − 660 = 15340 are dropped and nothing
    // goes ahead.
    EXPECT_EQ(plan.dropFrames, 16000 - target);
    EXPECT_EQ(plan.restartAheadFrames, 0u);
}

// Hands over a block every 10 ms for `duration`, the device holding `held` each time.
void handOver(DelayBound& bound, DelayBound::Clock::time_point& now, std::ptrdiff_t held,
    DelayBound::Source source, std::chrono::milliseconds duration)
{
    for (auto end = now + duration; now < end; now += 10ms)
        bound.plan(held, block, source, now);
}

TEST(DelayBound, TheTargetRisesAStepAtEachDropoutAndComesDownAfterACalmSpell)
{
    DelayBound bound(targets, slack, window);
    DelayBound::Clock::time_point now {};
    // Recomputed at each call so that the held count follows the target as it moves.
    const auto steady = [&] { return std::ptrdiff_t(bound.targetFrames() - block); };
    handOver(bound, now, steady(), {}, 100ms);
    std::vector<std::size_t> seen;
    for (int dropout = 0; dropout < 3; ++dropout) {
        handOver(bound, now, -10, {}, 20ms); // one late spell, shorter than the patience
        handOver(bound, now, steady(), {}, 100ms);
        seen.push_back(bound.targetFrames());
    }
    EXPECT_EQ(seen, (std::vector {target + step, target + 2 * step, target + 2 * step}))
        << "a step each time, up to the highest";

    seen.clear();
    for (int spell = 0; spell < 3; ++spell) {
        // Each calm spell lasts 1 s plus the window and lowers the target one step, never below
        // 660.
        handOver(bound, now, steady(), {}, 1s + window);
        seen.push_back(bound.targetFrames());
    }
    EXPECT_EQ(seen, (std::vector {target + step, target, target}))
        << "a step per calm spell, down to the lowest";
}

TEST(DelayBound, FiguresLaggingAfterAPlacementDoNotPlaceItAgainAtOnce)
{
    DelayBound bound(targets, slack, window);
    DelayBound::Clock::time_point now {};
    bound.plan(0, block, {}, now);
    std::vector<int> restartsAtMs;
    for (int ms = 10; ms <= 600; ms += 10) {
        now += 10ms;
        // The device stays 200 frames behind throughout, and the restarts must come 280 ms apart,
        // not at every hand-over.
        if (bound.plan(-200, block, {}, now).restartAheadFrames)
            restartsAtMs.push_back(ms);
    }
    EXPECT_EQ(restartsAtMs, (std::vector {280, 560}))
        << "a window to catch up, then the patience of late audio";
}

struct NoDropoutCase {
    const char* what;
    std::ptrdiff_t held; // after a first hand-over, for 300 ms
    DelayBound::Source source;
};

TEST(DelayBound, LatenessThatIsNoDropoutLeavesTheTarget)
{
    // Both cases are later than any dropout in the table, yet the target must stay at 660.
    for (const NoDropoutCase& c :
        {NoDropoutCase {"a file player starting after a pause", -500, 2646},
            NoDropoutCase {"the server's first figures behind after a start", -50000, 0}}) {
        DelayBound bound(targets, slack, window);
        DelayBound::Clock::time_point now {};
        bound.plan(0, block, c.source, now);
        handOver(bound, now, c.held, c.source, 300ms);
        EXPECT_EQ(bound.targetFrames(), target) << c.what;
    }
}

} // namespace
