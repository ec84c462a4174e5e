#pragma once

#include "platform/ui/Clock.h"

#include <atomic>
#include <vector>

// Test time: nothing moves until advance(), which fires every due tick in time order. Work that
// the program runs on threads of its own runs on the test's thread: thread timers tick like
// the others, and a worker does its steps at once when woken.
class VirtualClock final : public platform::Clock {
public:
    std::unique_ptr<platform::TimerEngine> createTimerEngine(std::function<void()> tick) override;
    std::unique_ptr<platform::TimerEngine> createThreadTimerEngine(
        std::function<void()> tick) override;
    std::unique_ptr<platform::Worker> createWorker(std::function<bool()> step) override;
    qint64 nowMs() const override { return now_.load(std::memory_order_relaxed); }
    void advance(qint64 ms);

private:
    class Engine;
    friend class Engine;
    Engine* nextDue(qint64 until) const;

    // Read by the audio threads of a real sound server too, which stamp their levels with it.
    std::atomic<qint64> now_ {0};
    quint64 nextSequence_ = 0;
    std::vector<Engine*> engines_;
};
