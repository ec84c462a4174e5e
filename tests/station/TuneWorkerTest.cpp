#include "station/TuneWorker.h"
#include "platform/audio/ToneService.h"
#include "platform/ui/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The tone service's rule on real threads: a tone holds its caller for its length, and a newer
// one, from any thread, ends it at once.
class NewestToneWins final : public platform::ToneService {
public:
    void beep(int, int durationMs) override
    {
        std::unique_lock lock(mutex_);
        const auto mine = ++current_;
        lastMs_ = durationMs;
        ++callers_;
        changed_.notify_all();
        changed_.wait_for(
            lock, std::chrono::milliseconds(durationMs), [&] { return current_ != mine; });
        --callers_;
        changed_.notify_all();
    }
    int lastMs() const
    {
        std::lock_guard lock(mutex_);
        return lastMs_;
    }
    int callers() const
    {
        std::lock_guard lock(mutex_);
        return callers_;
    }
    bool waitForACaller()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return callers_ > 0; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    unsigned long long current_ = 0;
    int lastMs_ = -1;
    int callers_ = 0;
};

class TuneWorkerThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Clocks::install(&clock);
        platform::Tones::install(&tones);
    }
    void TearDown() override
    {
        platform::Tones::install(nullptr);
        platform::Clocks::install(nullptr);
    }
    platform::QtClock clock;
    NewestToneWins tones;
};

// However close the cut follows the start, no carrier outlives it: the last tone is the cut's,
// and nobody waits in a tone any more.
TEST_F(TuneWorkerThread, CutEndsTheCarrierHoweverSoonItFollowsTheStart)
{
    TuneWorker worker;
    for (int round = 0; round < 500; ++round) {
        worker.startCarrier();
        // Moves the cut across the worker taking its start.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 50));
        worker.cutCarrier();
        ASSERT_EQ(tones.lastMs(), 0) << "a carrier started after the cut, round " << round;
        ASSERT_EQ(tones.callers(), 0) << "round " << round;
        ASSERT_FALSE(worker.sounding());
    }
}

TEST_F(TuneWorkerThread, EndsAtOnceWhileItsCarrierSounds)
{
    const auto start = std::chrono::steady_clock::now();
    {
        TuneWorker worker;
        worker.startCarrier();
        ASSERT_TRUE(tones.waitForACaller());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(tones.callers(), 0);
}

} // namespace
