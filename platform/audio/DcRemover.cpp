/*
 * Runs each channel of an interleaved block through a first-order high-pass whose previous input
 * and output carry per channel across blocks, so a constant input settles to zero.
 */
#include "platform/audio/DcRemover.h"

#include <numbers>

namespace platform {

namespace {

// y[n] = x[n] - x[n-1] + pole * y[n-1]; 1 - 2*pi*fc/fs puts the corner at about 20 Hz.
constexpr double pole = 1.0 - 2.0 * std::numbers::pi * 20.0 / sampleRate;

} // namespace

void DcRemover::process(const AudioBlock& in, std::span<Sample> out)
{
    const auto channels = static_cast<std::size_t>(in.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        ChannelState& state = state_[c];
        for (std::size_t i = c; i < in.samples.size(); i += channels) {
            const double x = in.samples[i];
            // The pole is about 0.99715, so the output decays by 1/e in roughly 350 samples, about
            // 8 ms.
            const double y = x - state.previousInput + pole * state.previousOutput;
            state.previousInput = x;
            state.previousOutput = y;
            out[i] = saturate(y);
        }
    }
}

void DcRemover::reset()
{
    state_ = {};
}

} // namespace platform
