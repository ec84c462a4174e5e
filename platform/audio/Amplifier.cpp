/*
 * Applies the gain to one block of samples.
 */
#include "platform/audio/Amplifier.h"

namespace platform {

void Amplifier::process(const AudioBlock& in, std::span<Sample> out)
{
    // It is read once, so a concurrent setCoefficient never changes the gain partway through a
    // block.
    const double gain = coefficient();
    for (std::size_t i = 0; i < in.samples.size(); ++i)
        out[i] = saturate(in.samples[i] * gain);
}

} // namespace platform
