/*
 * Runs the real clock's timer and worker threads. The timer thread sleeps on a condition variable
 * until the next due time or a stop, and the worker thread waits on an atomic wake counter.
 */
#include "platform/ui/ClockThreads.h"

#include <algorithm>

namespace platform {

void ThreadTimerEngine::start(int intervalMs)
{
    stop();
    stopping_ = false;
    thread_ = std::thread([this, intervalMs] { run(std::chrono::milliseconds(intervalMs)); });
}

void ThreadTimerEngine::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ThreadTimerEngine::run(std::chrono::milliseconds interval)
{
    using Steady = std::chrono::steady_clock;
    auto due = Steady::now() + interval;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, due, [this] { return stopping_; })) {
        lock.unlock();
        tick_();
        lock.lock();
        // With due at 100 ms and a 50 ms interval, a tick ending at 220 makes the next due 220,
        // not 150.
        due = std::max(due + interval, Steady::now());
    }
}

ThreadWorker::ThreadWorker(std::function<bool()> step)
    : step_(std::move(step)),
      thread_([this] { run(); })
{
}

ThreadWorker::~ThreadWorker()
{
    stopping_ = true;
    wake();
    thread_.join();
}

void ThreadWorker::wake()
{
    wakes_.fetch_add(1);
    wakes_.notify_one();
}

void ThreadWorker::run()
{
    unsigned handled = 0;
    for (;;) {
        // Waits until the counter differs from the count already handled; a wake that comes while
        // steps run changes it, so it is not lost.
        wakes_.wait(handled);
        if (stopping_)
            return;
        handled = wakes_.load();
        while (!stopping_ && step_()) { }
    }
}

} // namespace platform
