#pragma once

#include "platform/ui/LevelDisplay.h"

#include <atomic>

namespace platform {

// A bar's range and value, clamped to the range. Written by code on the UI thread or by a meter
// on the audio thread, read on the UI thread; lock-free.
class BarValue final : public LevelDisplay {
public:
    double value() const { return value_.load(std::memory_order_relaxed); }
    double minimum() const { return minimum_.load(std::memory_order_relaxed); }
    double maximum() const { return maximum_.load(std::memory_order_relaxed); }
    // Whether a meter has delivered a level yet; until then the value is only what code wrote.
    bool delivered() const { return delivered_.load(std::memory_order_relaxed); }

    void setValue(double value);
    void setRange(double minimum, double maximum);
    void setMaximum(double maximum) { setRange(minimum(), maximum); }

    void deliverLevel(double level, double minimum, double maximum) override;

private:
    std::atomic<double> minimum_ {0.0};
    std::atomic<double> maximum_ {100.0};
    std::atomic<double> value_ {0.0};
    std::atomic<bool> delivered_ {false};
};

} // namespace platform
