/*
 * Designs fixed low- or high-pass coefficients once at construction, then filters each channel of
 * an interleaved block on its own, keeping two memories per channel between blocks.
 */
#include "platform/audio/BiquadFilter.h"

#include <cmath>
#include <numbers>

namespace platform {

BiquadFilter::BiquadFilter(Kind kind, double frequency, bool enabled)
    : AudioStage(enabled),
      frequency_(frequency),
      coefficients_(design(kind, frequency))
{
}

// The bilinear-transform designs of the well-known audio filter cookbook, Q = 1/sqrt(2).
BiquadFilter::Coefficients BiquadFilter::design(Kind kind, double frequency)
{
    const double w0 = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double alpha = std::sin(w0) / std::numbers::sqrt2; // sin(w0) / (2 Q)
    const double cosW0 = std::cos(w0);
    const double a0 = 1.0 + alpha;
    // For a high-pass b1 is -edge, so b0 + b1 + b2 = 0 and a constant input dies out; for a
    // low-pass they sum to 2 * edge.
    const double edge = (kind == Kind::LowPass ? 1.0 - cosW0 : 1.0 + cosW0) / a0;
    const double b1 = kind == Kind::LowPass ? edge : -edge;
    return {edge / 2.0, b1, edge / 2.0, -2.0 * cosW0 / a0, (1.0 - alpha) / a0};
}

void BiquadFilter::process(const AudioBlock& in, std::span<Sample> out)
{
    const auto channels = static_cast<std::size_t>(in.channels);
    const Coefficients& k = coefficients_;
    for (std::size_t c = 0; c < channels; ++c) {
        // The memories are copied in and stored back after the loop, so the next block resumes
        // where this one ended.
        ChannelState state = state_[c];
        for (std::size_t i = c; i < in.samples.size(); i += channels) {
            const double x = in.samples[i];
            const double y = k.b0 * x + state.z1;
            state.z1 = k.b1 * x - k.a1 * y + state.z2;
            state.z2 = k.b2 * x - k.a2 * y;
            out[i] = saturate(y);
        }
        state_[c] = state;
    }
}

void BiquadFilter::reset()
{
    state_ = {};
}

} // namespace platform
