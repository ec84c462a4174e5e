#pragma once

#include "platform/audio/AudioBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

template <class T> double median(std::vector<T> values)
{
    std::nth_element(values.begin(),
        values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values.empty() ? 0.0 : static_cast<double>(values[values.size() / 2]);
}

// The median RMS of 10 ms windows over a span: the level of a steady signal, short gaps aside.
inline double steadyRms(const std::vector<Sample>& mono, std::size_t first, std::size_t end)
{
    std::vector<double> windows;
    constexpr std::size_t window = platform::sampleRate / 100;
    for (std::size_t at = first; at + window <= end; at += window)
        windows.push_back(rms(std::span(mono).subspan(at, window)));
    return median(windows);
}

struct Span {
    std::size_t first = 0; // first frame over the threshold
    std::size_t end = 0; // one past the last such frame; 0 when none
    std::size_t frames() const { return end - first; }
};

// Where a mono signal is louder than `threshold`.
inline Span loudSpan(const std::vector<Sample>& mono, int threshold)
{
    Span span;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        if (std::abs(int {mono[i]}) <= threshold)
            continue;
        if (span.end == 0)
            span.first = i;
        span.end = i + 1;
    }
    return span;
}

// The frequency of a mono tone over a span, from the median time between rising zero crossings
// (interpolated), so that a short gap does not count.
inline double frequency(const std::vector<Sample>& mono, Span span)
{
    std::vector<double> crossings;
    for (std::size_t i = span.first + 1; i < span.end; ++i) {
        const double before = mono[i - 1];
        const double after = mono[i];
        if (before < 0 && after >= 0)
            crossings.push_back(static_cast<double>(i - 1) + before / (before - after));
    }
    if (crossings.size() < 2)
        return 0.0;
    std::vector<double> periods;
    for (std::size_t i = 1; i < crossings.size(); ++i)
        periods.push_back(crossings[i] - crossings[i - 1]);
    return platform::sampleRate / median(periods);
}

inline constexpr std::size_t framesOf(int milliseconds)
{
    return static_cast<std::size_t>(milliseconds) * platform::sampleRate / 1000;
}

} // namespace testsignal
