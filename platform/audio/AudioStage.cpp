#include "platform/audio/AudioStage.h"

namespace platform {

void AudioStage::receive(const AudioBlock& block)
{
    const bool enabled = isEnabled();
    if (!enabled) {
        wasEnabled_ = false;
        deliver(block);
        return;
    }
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
