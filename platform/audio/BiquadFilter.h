#pragma once

#include "platform/audio/AudioStage.h"

#include <array>

namespace platform {

// A second-order Butterworth section (12 dB per octave) at a fixed corner frequency.
class BiquadFilter : public AudioStage {
public:
    double frequency() const { return frequency_; }

    void process(const AudioBlock& in, std::span<Sample> out) override;

protected:
    enum class Kind { LowPass, HighPass };
    BiquadFilter(Kind kind, double frequency, bool enabled);
    void reset() override;

private:
    struct Coefficients {
        double b0, b1, b2, a1, a2;
    };
    static Coefficients design(Kind kind, double frequency);

    // Transposed direct form II memories.
    struct ChannelState {
        double z1 = 0.0;
        double z2 = 0.0;
    };

    double frequency_;
    Coefficients coefficients_;
    std::array<ChannelState, maxChannels> state_ {};
};

// Disabled at start; 8000 Hz unless given another corner frequency.
class LowPass final : public BiquadFilter {
public:
    explicit LowPass(double frequency = 8000.0) : BiquadFilter(Kind::LowPass, frequency, false) { }
    ~LowPass() override { connectInput(nullptr); }
};

// Disabled at start; 500 Hz unless given another corner frequency.
class HighPass final : public BiquadFilter {
public:
    explicit HighPass(double frequency = 500.0) : BiquadFilter(Kind::HighPass, frequency, false) { }
    ~HighPass() override { connectInput(nullptr); }
};

} // namespace platform
