/*
 * A single-writer, single-reader ring of stereo frames. The capacity is rounded up to a power of
 * two so that a frame counter maps to its slot by masking. Both counters only grow; their unsigned
 * difference is the number of queued frames even after they wrap around. Each side stores its own
 * counter with release after touching the samples and loads the other's with acquire, so the
 * writer reuses a slot only after the reader has copied it.
 */
#include "platform/audio/SampleRing.h"

#include <algorithm>
#include <bit>

namespace platform {

// Example: 1000 frames become 1024, mask 1023 and 2048 samples; a capacity of 0 becomes one frame.
SampleRing::SampleRing(std::size_t capacityFrames)
    : samples_(std::bit_ceil(capacityFrames) * deviceChannels),
      mask_(std::bit_ceil(capacityFrames) - 1)
{
}

void SampleRing::write(const AudioBlock& block)
{
    const std::size_t writeFrame = writeFrame_.load(std::memory_order_relaxed);
    const std::size_t queued = writeFrame - readFrame_.load(std::memory_order_acquire);
    // What does not fit is dropped: with 1024 slots, 1000 queued and a block of 100 frames, 24 are
    // written.
    const std::size_t frames = std::min(block.frames(), mask_ + 1 - queued);
    const bool mono = block.channels == 1;
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t slot = ((writeFrame + f) & mask_) * deviceChannels;
        const std::size_t source = f * static_cast<std::size_t>(block.channels);
        samples_[slot] = block.samples[source];
        // A mono block repeats its sample on both channels; from a block of more channels only the
        // first two are taken.
        samples_[slot + 1] = block.samples[mono ? source : source + 1];
    }
    writeFrame_.store(writeFrame + frames, std::memory_order_release);
}

std::size_t SampleRing::read(std::span<Sample> out)
{
    const std::size_t readFrame = readFrame_.load(std::memory_order_relaxed);
    const std::size_t queued = writeFrame_.load(std::memory_order_acquire) - readFrame;
    const std::size_t frames = std::min(out.size() / deviceChannels, queued);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t slot = ((readFrame + f) & mask_) * deviceChannels;
        out[f * deviceChannels] = samples_[slot];
        out[f * deviceChannels + 1] = samples_[slot + 1];
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * deviceChannels), out.end(), 0);
    readFrame_.store(readFrame + frames, std::memory_order_release);
    return frames;
}

std::size_t SampleRing::queued() const
{
    return writeFrame_.load(std::memory_order_acquire) - readFrame_.load(std::memory_order_relaxed);
}

void SampleRing::discard()
{
    // Frames the writer stores after the load stay queued.
    readFrame_.store(writeFrame_.load(std::memory_order_acquire), std::memory_order_release);
}

void SampleRing::skip(std::size_t frames)
{
    const std::size_t readFrame = readFrame_.load(std::memory_order_relaxed);
    const std::size_t queued = writeFrame_.load(std::memory_order_acquire) - readFrame;
    readFrame_.store(readFrame + std::min(frames, queued), std::memory_order_release);
}

} // namespace platform
