#pragma once

#include "platform/audio/AudioStage.h"

namespace platform {

// Multiplies every sample by its coefficient (1 at start), saturating at the 16-bit limits.
class Amplifier final : public AudioStage {
public:
    ~Amplifier() override { connectInput(nullptr); }

    void setCoefficient(double coefficient)
    {
        coefficient_.store(coefficient, std::memory_order_relaxed);
    }
    double coefficient() const { return coefficient_.load(std::memory_order_relaxed); }

    void process(const AudioBlock& in, std::span<Sample> out) override;

private:
    std::atomic<double> coefficient_ {1.0};
};

} // namespace platform
