#pragma once

#include "platform/audio/AudioBlock.h"

#include <atomic>
#include <vector>

namespace platform {

// A lock-free queue of stereo frames between one writing and one reading thread. The writer
// may change threads when the hand-over is ordered by a lock (as a pin re-connection does).
// A full queue drops what does not fit: the reader is late and waiting audio only adds delay.
class SampleRing {
public:
    explicit SampleRing(std::size_t capacityFrames);

    // Queues a block, a mono one on both channels. Writer side.
    void write(const AudioBlock& block);
    // Fills `out` (stereo) with queued frames and the rest with silence; returns the frames
    // taken. Reader side.
    std::size_t read(std::span<Sample> out);
    // How many frames wait. Exact on the reader side; on the writer side it may count frames
    // that the reader has just taken.
    std::size_t queued() const;
    // Forgets every queued frame. Reader side.
    void discard();
    // Forgets the oldest `frames` queued frames (at most all of them). Reader side.
    void skip(std::size_t frames);

private:
    std::vector<Sample> samples_; // frames * 2, a power of two
    std::size_t mask_;
    std::atomic<std::size_t> writeFrame_ {0};
    std::atomic<std::size_t> readFrame_ {0};
};

} // namespace platform
