/*
 * Drives a clock-supplied engine whose callback emits timeout. The constructor and each real
 * change of state or interval go through restart, which starts the engine with the current
 * interval or stops it.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Clock.h"

namespace platform {

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent),
      engine_(Clocks::get().createTimerEngine([this] { emit timeout(); })),
      intervalMs_(intervalMs),
      enabled_(enabled)
{
    restart();
}

Timer::~Timer() = default;

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void Timer::setInterval(int intervalMs)
{
    if (intervalMs == intervalMs_)
        return;
    intervalMs_ = intervalMs;
    restart();
}

void Timer::restart()
{
    if (enabled_ && intervalMs_ > 0)
        engine_->start(intervalMs_);
    else
        engine_->stop();
}

} // namespace platform
