/*
 * Turns each block into per-channel peak readings that decay exponentially, then into dB levels
 * that are stored for level() and sent to the displays.
 */
#include "platform/audio/PeakMeter.h"

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// This factor halves a reading every halfLifeMs: 50 ms at 44100 Hz is 2205 samples, and raising
// the factor to the 2205th power gives 0.5.
const double decayPerSample = std::exp2(-1000.0 / (PeakMeter::halfLifeMs * sampleRate));

} // namespace

const double PeakMeter::silenceLevel = -20.0 * std::log10(double {fullScale});
const double PeakMeter::fullScaleLevel = 20.0 * std::log10(2.0);

double PeakMeter::levelOf(double reading)
{
    // A reading that has decayed below one step of the samples is silence.
    if (reading < 1.0)
        return silenceLevel;
    // A magnitude above fullScale reads as fullScaleLevel; a reading of fullScale/2 gives 0 dB.
    return 20.0 * std::log10(2.0 * std::min(reading, double {fullScale}) / fullScale);
}

void PeakMeter::process(const AudioBlock& block)
{
    const int channels = block.channels;
    const auto stride = static_cast<std::size_t>(channels);
    for (std::size_t c = 0; c < stride; ++c) {
        double reading = readings_[c];
        for (std::size_t i = c; i < block.samples.size(); i += stride)
            reading = std::max(
                reading * decayPerSample, static_cast<double>(std::abs(int {block.samples[i]})));
        readings_[c] = reading;
    }
    for (double& reading : readings_) {
        if (reading < 1.0)
            reading = 0.0; // keeps a long silence out of denormal arithmetic
    }
    for (int display = 0; display < maxChannels; ++display) {
        // A channel the block lacks shows channel 0's reading, while its own stored reading is
        // left undecayed.
        const double level = levelOf(readings_[display < channels ? display : 0]);
        levels_[display].store(level, std::memory_order_relaxed);
        if (displays_[display])
            displays_[display]->deliverLevel(level, silenceLevel, fullScaleLevel);
    }
}

} // namespace platform
