#include "DropoutCounter.h"

#include <cstdlib>

namespace {

// A 1 kHz tone at 44.1 kHz stays near zero for a sample or two at each crossing.
constexpr std::int64_t dropoutFrames = 8;

} // namespace

void DropoutCounter::receive(const platform::AudioBlock& block)
{
    const std::size_t frames = block.frames();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (std::abs(block.samples[frame * block.channels]) < quietLevel_) {
            ++quietFrames_;
            continue;
        }
        if (toneBegun_ && quietFrames_ >= dropoutFrames)
            dropouts_.fetch_add(1, std::memory_order_release);
        toneBegun_ = true;
        quietFrames_ = 0;
    }
}
