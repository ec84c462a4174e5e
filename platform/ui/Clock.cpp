#include "platform/ui/Clock.h"

#include "platform/ui/ClockThreads.h"

#include <QTimer>

namespace platform {
namespace {

constexpr int preciseBelowMs = 20;

class QtTimerEngine final : public TimerEngine {
public:
    explicit QtTimerEngine(std::function<void()> tick)
    {
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }
    void start(int intervalMs) override
    {
        timer_.setTimerType(intervalMs < preciseBelowMs ? Qt::PreciseTimer : Qt::CoarseTimer);
        timer_.start(intervalMs);
    }
    void stop() override { timer_.stop(); }

private:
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
