/*
 * Runs process() on each block while enabled and passes the block on unchanged while disabled,
 * writing results into a buffer reused across blocks.
 */
#include "platform/audio/AudioStage.h"

namespace platform {

namespace {

// Far more than a device or decoder block holds (10 ms: 882 samples).
constexpr std::size_t preparedSamples = 16384;

} // namespace

AudioStage::AudioStage(bool enabled) : enabled_(enabled), output_(preparedSamples) { }

void AudioStage::receive(const AudioBlock& block)
{
    const bool enabled = isEnabled();
    if (!enabled) {
        wasEnabled_ = false;
        deliver(block);
        return;
    }
    // Only the very first block, or the first enabled block after a disabled spell, clears the
    // stage's memory first.
    if (!wasEnabled_)
        reset();
    wasEnabled_ = true;
    if (output_.size() < block.samples.size())
        output_.resize(block.samples.size());
    const std::span<Sample> out(output_.data(), block.samples.size());
    process(block, out);
    deliver({out, block.channels});
}

} // namespace platform
