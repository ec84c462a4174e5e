#pragma once

#include "platform/Installed.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {

// A periodic source of ticks behind a Timer.
class TimerEngine {
public:
    virtual ~TimerEngine() = default;
    // Starts ticking every intervalMs (> 0) from now, replacing any earlier schedule.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// Where time comes from: the real clock in the program, a virtual one in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<TimerEngine> createTimerEngine(std::function<void()> tick) = 0;
    virtual qint64 nowMs() const = 0;
};

using Clocks = Installed<Clock>;

// The real clock: QTimer, precise below 20 ms.
class QtClock final : public Clock {
public:
    QtClock();
    std::unique_ptr<TimerEngine> createTimerEngine(std::function<void()> tick) override;
    qint64 nowMs() const override;

private:
    QElapsedTimer elapsed_;
};

} // namespace platform
