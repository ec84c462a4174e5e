#pragma once

#include "platform/ui/LevelDisplay.h"

#include <QtGlobal>
#include <atomic>
#include <limits>

namespace platform {

// A bar's range and value, clamped to the range. Written by code on the UI thread or by a meter
// on the audio thread, read on the UI thread; lock-free. A level a meter delivered reads as the
// bottom of the range once no delivery has come for staleAfterMs: a capture that stops
// delivering (a suspended source, a frozen sound server) leaves silence, not its last level.
class BarValue final : public LevelDisplay {
public:
    static constexpr qint64 staleAfterMs = 100;

    double value() const;
    double minimum() const { return minimum_.load(std::memory_order_relaxed); }
    double maximum() const { return maximum_.load(std::memory_order_relaxed); }
    // Whether a meter has delivered a level yet; until then the value is only what code wrote.
    bool delivered() const { return delivered_.load(std::memory_order_relaxed); }

    void setValue(double value);
    void setRange(double minimum, double maximum);
    void setMaximum(double maximum) { setRange(minimum(), maximum); }

    // Reads the program's clock, which must be installed.
    void deliverLevel(double level, double minimum, double maximum) override;

private:
    // The time of a value that code wrote, which never goes stale.
    static constexpr qint64 writtenByCode = std::numeric_limits<qint64>::min();

    double clamped(double value) const;

    std::atomic<double> minimum_ {0.0};
    std::atomic<double> maximum_ {100.0};
    std::atomic<double> value_ {0.0};
    std::atomic<qint64> deliveredAtMs_ {writtenByCode};
    std::atomic<bool> delivered_ {false};
};

} // namespace platform
