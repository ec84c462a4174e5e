/*
 * Holds a bar's range and value in relaxed atomics shared by the UI and audio threads. setValue
 * stamps the value as written by code and deliverLevel stamps it with the clock's time. value()
 * reads a stamp older than staleAfterMs as the range's minimum.
 */
#include "platform/ui/BarValue.h"

#include "platform/ui/Clock.h"

#include <algorithm>

namespace platform {

double BarValue::value() const
{
    const qint64 deliveredAt = deliveredAtMs_.load(std::memory_order_relaxed);
    // A level delivered at 1000 ms reads as itself at 1100 ms and as the minimum at 1101 ms.
    if (deliveredAt != writtenByCode && Clocks::get().nowMs() - deliveredAt > staleAfterMs)
        return minimum();
    return value_.load(std::memory_order_relaxed);
}

double BarValue::clamped(double value) const
{
    const double low = minimum();
    // A maximum below the minimum collapses the range to the minimum, since std::clamp needs low
    // not above high.
    return std::clamp(value, low, std::max(low, maximum()));
}

void BarValue::setValue(double value)
{
    value_.store(clamped(value), std::memory_order_relaxed);
    deliveredAtMs_.store(writtenByCode, std::memory_order_relaxed);
}

void BarValue::setRange(double minimum, double maximum)
{
    minimum_.store(minimum, std::memory_order_relaxed);
    maximum_.store(maximum, std::memory_order_relaxed);
    value_.store(clamped(value_.load(std::memory_order_relaxed)), std::memory_order_relaxed);
}

void BarValue::deliverLevel(double level, double minimum, double maximum)
{
    if (minimum != this->minimum() || maximum != this->maximum())
        setRange(minimum, maximum);
    value_.store(clamped(level), std::memory_order_relaxed);
    deliveredAtMs_.store(Clocks::get().nowMs(), std::memory_order_relaxed);
    delivered_.store(true, std::memory_order_relaxed);
}

} // namespace platform
