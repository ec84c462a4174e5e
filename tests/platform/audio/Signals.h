#pragma once

#include "platform/audio/AudioBlock.h"

#include <cmath>
#include <numbers>
#include <vector>

// Test signals and measurements, interleaved 16-bit at 44100 Hz.
namespace testsignal {

using platform::Sample;

inline std::vector<Sample> sine(
    double frequency, double amplitude, std::size_t frames, int channels = 2)
{
    std::vector<Sample> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / platform::sampleRate;
        const Sample value
            = platform::saturate(amplitude * std::sin(2 * std::numbers::pi * frequency * t));
        for (int c = 0; c < channels; ++c)
            samples.push_back(value);
    }
    return samples;
}

inline std::vector<Sample> constant(Sample value, std::size_t frames, int channels = 2)
{
    return std::vector<Sample>(frames * static_cast<std::size_t>(channels), value);
}

// One channel of interleaved stereo.
inline std::vector<Sample> channel(const std::vector<Sample>& stereo, int index)
{
    std::vector<Sample> samples;
    for (std::size_t i = static_cast<std::size_t>(index); i < stereo.size(); i += 2)
        samples.push_back(stereo[i]);
    return samples;
}

inline double rms(std::span<const Sample> samples)
{
    double sum = 0;
    for (Sample s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

} // namespace testsignal
