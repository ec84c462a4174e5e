#include "platform/ui/Clock.h"

#include "platform/ui/ClockThreads.h"

#include <QTimer>

namespace platform {
namespace {

constexpr int preciseBelowMs = 20;

// Qt does not fire a timer again while its own timeout waits in a nested event loop, as in a
// box the handler opened: the end of a message would wait for the operator. The tick runs from
// the event queue instead, once the timeout has returned; a tick queued before a stop or a
// restart is dropped.
class QtTimerEngine final : public TimerEngine {
public:
    explicit QtTimerEngine(std::function<void()> tick) : tick_(std::move(tick))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            QMetaObject::invokeMethod(
                &timer_,
                [this, schedule = schedule_] {
                    if (schedule == schedule_)
                        tick_();
                },
                Qt::QueuedConnection);
        });
    }
    void start(int intervalMs) override
    {
        ++schedule_;
        timer_.setTimerType(intervalMs < preciseBelowMs ? Qt::PreciseTimer : Qt::CoarseTimer);
        timer_.start(intervalMs);
    }
    void stop() override
    {
        ++schedule_;
        timer_.stop();
    }

private:
    std::function<void()> tick_;
    quint64 schedule_ = 0;
    QTimer timer_;
};

} // namespace

QtClock::QtClock()
{
    elapsed_.start();
}

std::unique_ptr<TimerEngine> QtClock::createTimerEngine(std::function<void()> tick)
{
    return std::make_unique<QtTimerEngine>(std::move(tick));
}

std::unique_ptr<TimerEngine> QtClock::createThreadTimerEngine(std::function<void()> tick)
{
    return std::make_unique<ThreadTimerEngine>(std::move(tick));
}

std::unique_ptr<Worker> QtClock::createWorker(std::function<bool()> step)
{
    return std::make_unique<ThreadWorker>(std::move(step));
}

qint64 QtClock::nowMs() const
{
    return elapsed_.elapsed();
}

} // namespace platform
