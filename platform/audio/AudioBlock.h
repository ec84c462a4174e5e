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
    return static_cast<Sample>(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace platform
