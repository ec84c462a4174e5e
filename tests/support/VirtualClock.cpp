/*
 * Drives test timers by hand: each Engine joins its clock's list when built and leaves it when
 * destroyed. advance() repeatedly picks the running engine that falls due first inside the window,
 * moves the clock to that time and fires it. Ticks therefore run in time order, and ties run in
 * the order the engines were scheduled.
 */
#include "VirtualClock.h"

#include <algorithm>

class VirtualClock::Engine final : public platform::TimerEngine {
public:
    Engine(VirtualClock& clock, std::function<void()> tick) : clock_(clock), tick_(std::move(tick))
    {
        clock_.engines_.push_back(this);
    }
    ~Engine() override { std::erase(clock_.engines_, this); }

    void start(int intervalMs) override
    {
        interval_ = intervalMs;
        // The due time counts from the clock's current time, so restarting a timer re-bases it;
        // start(100) at now 250 fires at 350.
        due_ = clock_.now_ + intervalMs;
        // Engines due at the same time fire in the order they were started or last fired.
        sequence_ = clock_.nextSequence_++;
        running_ = true;
    }
    void stop() override { running_ = false; }

    bool runningBy(qint64 until) const { return running_ && due_ <= until; }
    bool before(const Engine& other) const
    {
        return due_ != other.due_ ? due_ < other.due_ : sequence_ < other.sequence_;
    }
    qint64 due() const { return due_; }
    void fire()
    {
        // The next due time follows the previous one rather than now, and it is set before tick_
        // runs, so a tick that calls start() or stop() overrides it.
        due_ += interval_;
        sequence_ = clock_.nextSequence_++;
        tick_();
    }

private:
    VirtualClock& clock_;
    std::function<void()> tick_;
    qint64 due_ = 0;
    int interval_ = 0;
    quint64 sequence_ = 0;
    bool running_ = false;
};

std::unique_ptr<platform::TimerEngine> VirtualClock::createTimerEngine(std::function<void()> tick)
{
    return std::make_unique<Engine>(*this, std::move(tick));
}

std::unique_ptr<platform::TimerEngine> VirtualClock::createThreadTimerEngine(
    std::function<void()> tick)
{
    return createTimerEngine(std::move(tick));
}

namespace {

class InlineWorker final : public platform::Worker {
public:
    explicit InlineWorker(std::function<bool()> step) : step_(std::move(step)) { }
    void wake() override
    {
        // The step reports whether more work remains; every step runs here on the caller's thread
        // before wake() returns.
        while (step_()) { }
    }

private:
    std::function<bool()> step_;
};

} // namespace

std::unique_ptr<platform::Worker> VirtualClock::createWorker(std::function<bool()> step)
{
    return std::make_unique<InlineWorker>(std::move(step));
}

VirtualClock::Engine* VirtualClock::nextDue(qint64 until) const
{
    Engine* next = nullptr;
    for (Engine* engine : engines_) {
        if (engine->runningBy(until) && (!next || engine->before(*next)))
            next = engine;
    }
    return next;
}

void VirtualClock::advance(qint64 ms)
{
    const qint64 until = now_ + ms;
    // The search starts afresh after every fire, because a tick may start, stop, create or destroy
    // engines. A 100 ms timer started at 0 fires at 100 and 200 during advance(250).
    while (Engine* engine = nextDue(until)) {
        now_ = engine->due();
        engine->fire();
    }
    // The clock reaches the end of the window even when nothing fired.
    now_ = until;
}
