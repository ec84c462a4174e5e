#pragma once

#include "platform/ui/Clock.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// The real clock's thread timer: one thread per running engine, ticking at steady intervals.
// A tick that ran late is followed by one tick at once, not by a burst.
class ThreadTimerEngine final : public TimerEngine {
public:
    explicit ThreadTimerEngine(std::function<void()> tick) : tick_(std::move(tick)) { }
    ~ThreadTimerEngine() override { stop(); }

    void start(int intervalMs) override;
    void stop() override;

private:
    void run(std::chrono::milliseconds interval);

    const std::function<void()> tick_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false; // guarded by mutex_
    std::thread thread_;
};

// The real clock's worker: one thread that sleeps until woken. Waking it takes no lock, so an
// audio thread may do it.
class ThreadWorker final : public Worker {
public:
    explicit ThreadWorker(std::function<bool()> step);
    ~ThreadWorker() override;

    void wake() override;

private:
    void run();

    const std::function<bool()> step_;
    std::atomic<unsigned> wakes_ {0};
    std::atomic<bool> stopping_ {false};
    std::thread thread_;
};

} // namespace platform
