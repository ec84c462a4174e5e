#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The one audio format between components: 44100 Hz, signed 16-bit samples, interleaved.
// Devices run with two channels; a source such as a decoded mono file may deliver one.
inline constexpr int sampleRate = 44100;
inline constexpr int deviceChannels = 2;
inline constexpr int maxChannels = 2;
inline constexpr int fullScale = 32767;

using Sample = std::int16_t;

// A view of interleaved samples with their channel count (1 or 2), valid during one delivery.
struct AudioBlock {
    std::span<const Sample> samples;
    int channels = deviceChannels;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Rounds to the nearest sample value and clamps to the 16-bit limits: audio saturates,
// it never wraps around.
inline Sample saturate(double value)
{
    const double clamped = std::clamp(value, -32768.0, 32767.0);
    // The cast truncates, so the offset rounds halves away from zero.
    return static_cast<Sample>(clamped < 0.0 ? clamped - 0.5 : clamped + 0.5);
}

} // namespace platform
