#pragma once

#include "platform/Installed.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {

// A periodic source of ticks behind a Timer. A tick runs again while an earlier one waits in
// a nested event loop (a box its handler opened).
class TimerEngine {
public:
    virtual ~TimerEngine() = default;
    // Starts ticking every intervalMs (> 0) from now, replacing any earlier schedule.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// Work done away from the UI thread when asked: after wake(), step() is called again and
// again until it returns false. The destructor returns once no step runs.
class Worker {
public:
    virtual ~Worker() = default;
    // Safe from any thread.
    virtual void wake() = 0;
};

// Where time comes from, and with it the threads that keep time: the real clock in the program,
// a virtual one in tests, which runs them on the test's thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<TimerEngine> createTimerEngine(std::function<void()> tick) = 0;
    // Ticks on a thread of their own, so that a busy UI thread does not hold them up. stop() and
    // the destructor return once no tick runs; a tick must not stop its own engine.
    virtual std::unique_ptr<TimerEngine> createThreadTimerEngine(std::function<void()> tick) = 0;
    virtual std::unique_ptr<Worker> createWorker(std::function<bool()> step) = 0;
    // Safe from any thread in the program.
    virtual qint64 nowMs() const = 0;
};

using Clocks = Installed<Clock>;

// The real clock: QTimer, precise below 20 ms.
class QtClock final : public Clock {
public:
    QtClock();
    std::unique_ptr<TimerEngine> createTimerEngine(std::function<void()> tick) override;
    std::unique_ptr<TimerEngine> createThreadTimerEngine(std::function<void()> tick) override;
    std::unique_ptr<Worker> createWorker(std::function<bool()> step) override;
    qint64 nowMs() const override;

private:
    QElapsedTimer elapsed_;
};

} // namespace platform
