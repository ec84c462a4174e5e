#include "platform/ui/BarValue.h"

#include <algorithm>

namespace platform {

void BarValue::setValue(double value)
{
    const double low = minimum();
    const double high = std::max(low, maximum());
    value_.store(std::clamp(value, low, high), std::memory_order_relaxed);
}

void BarValue::setRange(double minimum, double maximum)
{
    minimum_.store(minimum, std::memory_order_relaxed);
    maximum_.store(maximum, std::memory_order_relaxed);
    setValue(value());
}

void BarValue::deliverLevel(double level, double minimum, double maximum)
{
    if (minimum != this->minimum() || maximum != this->maximum())
        setRange(minimum, maximum);
    setValue(level);
    delivered_.store(true, std::memory_order_relaxed);
}

} // namespace platform
