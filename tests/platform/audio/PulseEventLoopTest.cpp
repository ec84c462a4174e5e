/*
 * Tests PulseEventLoop, which serves libpulse's pa_mainloop_api from a thread of its own. Each
 * test takes the loop's lock, registers a time, io or defer event through loop.api(), and lets the
 * lock go so the loop can run it. The test thread then waits on a Calls record. Callbacks run on
 * the loop's thread, so every count they touch is atomic, and the time of the first call crosses
 * over through a promise. The tests check that a timer fires once near its due time, that a
 * readable pipe reaches its io callback, and how deferred events repeat, get disabled, freed and
 * destroyed.
 */
#include "platform/audio/pulse/PulseEventLoop.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// How long a test waits for a callback before treating it as never made; a hung loop fails the
// test instead of blocking it.
constexpr auto patience = 2s;

// What a callback saw, handed to the test thread.
struct Calls {
    std::atomic<int> count {0};
    std::promise<std::chrono::steady_clock::time_point> first;

    void record()
    {
        // fetch_add returns the old value, so only the call that finds 0 sets the promise; a
        // second set_value on the same promise would throw from inside the loop's callback.
        if (count.fetch_add(1) == 0)
            first.set_value(std::chrono::steady_clock::now());
    }
    bool waitForFirst()
    {
        // A promise hands out its future only once, so a test calls either this or
        // first.get_future(), never both.
        return first.get_future().wait_for(patience) == std::future_status::ready;
    }
};

// libpulse hands a loop that is not its own times on the system clock.
timeval systemTimeIn(std::chrono::milliseconds ahead)
{
    // Takes the wall-clock time, adds the offset and splits it into whole seconds and leftover
    // microseconds. For example, 10 s 990000 us plus 50 ms becomes 11 s 40000 us, with tv_usec
    // kept below one second.
    timeval now {};
    gettimeofday(&now, nullptr);
    const auto due
        = std::chrono::seconds(now.tv_sec) + std::chrono::microseconds(now.tv_usec) + ahead;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(due);
    return {.tv_sec = seconds.count(),
        .tv_usec = std::chrono::duration_cast<std::chrono::microseconds>(due - seconds).count()};
}

// Holds the loop's lock for one scope, so events are registered without racing the loop thread;
// the loop can only act on them once the scope ends.
class Locked {
public:
    explicit Locked(PulseEventLoop& loop) : loop_(loop) { loop_.lock(); }
    ~Locked() { loop_.unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    PulseEventLoop& loop_;
};

} // namespace

TEST(PulseEventLoop, ATimerSetFromAnotherThreadWakesTheIdleLoopAndFiresOnceOnTime)
{
    PulseEventLoop loop;
    Calls calls;
    // Taken before the due time is computed, so a timer that fires on time lands at least 50 ms
    // after it; the 49 ms bound leaves 1 ms for the system and steady clocks drifting apart.
    const auto setAt = std::chrono::steady_clock::now();
    const timeval due = systemTimeIn(50ms);
    {
        const Locked lock(loop);
        // The loop is idle with nothing due when this is set, so the timer fires only if
        // registering it wakes the loop.
        loop.api()->time_new(
            loop.api(), &due,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* calls) {
                static_cast<Calls*>(calls)->record();
            },
            &calls);
    }
    auto fired = calls.first.get_future();
    ASSERT_EQ(fired.wait_for(patience), std::future_status::ready);
    const auto after = fired.get() - setAt;
    EXPECT_GE(after, 49ms);
    EXPECT_LT(after, 1s);
    std::this_thread::sleep_for(100ms); // a timer that fired again would have by now
    EXPECT_EQ(calls.count.load(), 1);
}

TEST(PulseEventLoop, ReadinessOfADescriptorReachesItsCallback)
{
    PulseEventLoop loop;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    struct Reader {
        Calls calls;
        pa_io_event_flags_t flags = PA_IO_EVENT_NULL;
    } reader;
    {
        const Locked lock(loop);
        loop.api()->io_new(
            loop.api(), fds[0], PA_IO_EVENT_INPUT,
            [](pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags,
                void* self) {
                // The byte is read here so the descriptor stops being readable; otherwise an input
                // event still registered would keep firing.
                auto* reader = static_cast<Reader*>(self);
                char byte = 0;
                EXPECT_EQ(read(fd, &byte, 1), 1);
                reader->flags = flags;
                // The event frees itself from inside its own callback. The second write checks
                // that nothing is called for a freed descriptor event afterwards.
                api->io_free(event);
                reader->calls.record();
            },
            &reader);
    }
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    ASSERT_TRUE(reader.calls.waitForFirst());
    EXPECT_EQ(reader.flags, PA_IO_EVENT_INPUT);
    ASSERT_EQ(write(fds[1], "y", 1), 1); // nothing listens any more
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(reader.calls.count.load(), 1);
    close(fds[0]);
    close(fds[1]);
}

// A deferred call runs on every pass until it is disabled; an event freed by another's callback
// is not called again, and each freed event is destroyed once, after its callbacks.
TEST(PulseEventLoop, DeferredCallsRunUntilDisabledAndFreedEventsAreDestroyedOnce)
{
    struct Chain {
        pa_defer_event* repeating = nullptr;
        pa_defer_event* victim = nullptr;
        std::atomic<int> passes {0};
        std::atomic<int> victimCalls {0};
        std::atomic<int> destroyed {0};
        Calls done;
    } chain;
    // Counts destructions, so the test can tell when each freed event is torn down.
    const auto destroy = [](pa_mainloop_api*, pa_defer_event*, void* self) {
        ++static_cast<Chain*>(self)->destroyed;
    };
    {
        // The loop lives in its own scope so the last check can see what its destruction does.
        PulseEventLoop loop;
        {
            const Locked lock(loop);
            pa_mainloop_api* api = loop.api();
            chain.repeating = api->defer_new(
                api,
                [](pa_mainloop_api* api, pa_defer_event* event, void* self) {
                    auto* chain = static_cast<Chain*>(self);
                    // Passes 1 and 2 return early. Pass 3 disables this event, frees the other one
                    // and signals done, so passes settles at 3.
                    if (++chain->passes < 3)
                        return;
                    api->defer_enable(event, 0);
                    // This runs before the victim's turn in pass 3, so the victim is called in
                    // passes 1 and 2 only and victimCalls ends at 2.
                    api->defer_free(chain->victim);
                    chain->done.record();
                },
                &chain);
            // Runs after the first in each pass, so it is freed before its third call.
            chain.victim = api->defer_new(
                api,
                [](pa_mainloop_api*, pa_defer_event*, void* self) {
                    ++static_cast<Chain*>(self)->victimCalls;
                },
                &chain);
            api->defer_set_destroy(chain.repeating, destroy);
            api->defer_set_destroy(chain.victim, destroy);
        }
        ASSERT_TRUE(chain.done.waitForFirst());
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(chain.passes.load(), 3);
        EXPECT_EQ(chain.victimCalls.load(), 2);
        // Only the victim has been freed so far; the repeating event is disabled but still alive.
        EXPECT_EQ(chain.destroyed.load(), 1);
    }
    EXPECT_EQ(chain.destroyed.load(), 2); // the disabled one, with the loop
}
