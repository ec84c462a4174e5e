/*
 * Scales every frame by one gain taken from a peak envelope shared by its channels, so all
 * channels of a frame are reduced alike; the envelope carries across blocks until reset.
 */
#include "platform/audio/Compressor.h"

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr double ratio = 4.0;

} // namespace

Compressor::Compressor(double thresholdDb, double releaseMs)
    : AudioStage(false),
      thresholdDb_(thresholdDb),
      releaseMs_(releaseMs),
      releaseFactor_(std::exp(-1.0 / (releaseMs / 1000.0 * sampleRate)))
{
}

double Compressor::frameGain(const Sample* frame, int channels)
{
    int peak = 0;
    for (int c = 0; c < channels; ++c)
        peak = std::max(peak, std::abs(int {frame[c]}));
    envelope_ = std::max<double>(peak, envelope_ * releaseFactor_);
    if (envelope_ <= 0.0)
        return 1.0;
    const double levelDb = 20.0 * std::log10(envelope_ / fullScale);
    if (levelDb <= thresholdDb_)
        return 1.0;
    // With the threshold at -16 dB and a level of -8 dB, 8 dB over gives 6 dB of reduction, so the
    // output sits 2 dB above the threshold.
    const double reductionDb = (levelDb - thresholdDb_) * (1.0 - 1.0 / ratio);
    return std::pow(10.0, -reductionDb / 20.0);
}

void Compressor::process(const AudioBlock& in, std::span<Sample> out)
{
    const auto channels = static_cast<std::size_t>(in.channels);
    for (std::size_t i = 0; i < in.samples.size(); i += channels) {
        const double gain = frameGain(&in.samples[i], in.channels);
        for (std::size_t c = 0; c < channels; ++c)
            out[i + c] = saturate(in.samples[i + c] * gain);
    }
}

} // namespace platform
