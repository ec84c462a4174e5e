#include "ImpulseRecorder.h"

#include <algorithm>
#include <cstdlib>

namespace {

using platform::sampleRate;

// Room for a long run, so that the audio thread never allocates.
constexpr std::size_t blockCapacity = 20000;
constexpr std::size_t impulseCapacity = 1000;
// A loud sample starts a new impulse only after this much quiet.
constexpr std::int64_t quietFrames = sampleRate / 20;
// Blocks this close to an impulse place it on the clock: the stream's rate is exact, but an
// overrun would shift positions, so only nearby blocks count.
constexpr std::int64_t neighbourhoodFrames = sampleRate;

std::chrono::nanoseconds durationOf(std::int64_t frames)
{
    return std::chrono::nanoseconds(frames * 1'000'000'000 / sampleRate);
}

} // namespace

ImpulseRecorder::ImpulseRecorder(platform::Sample threshold)
    : threshold_(threshold),
      lastLoudFrame_(-quietFrames)
{
    blocks_.reserve(blockCapacity);
    impulseFrames_.reserve(impulseCapacity);
}

void ImpulseRecorder::receive(const platform::AudioBlock& block)
{
    const Nanoseconds arrival = std::chrono::steady_clock::now().time_since_epoch();
    const auto frames = static_cast<std::int64_t>(block.frames());
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const std::int64_t position = framesSeen_ + frame;
        const int left = block.samples[static_cast<std::size_t>(frame * block.channels)];
        if (std::abs(left) < threshold_)
            continue;
        if (position - lastLoudFrame_ >= quietFrames && impulseFrames_.size() < impulseCapacity) {
            impulseFrames_.push_back(position);
            impulseCount_.store(impulseFrames_.size(), std::memory_order_release);
        }
        lastLoudFrame_ = position;
    }
    framesSeen_ += frames;
    if (blocks_.size() < blockCapacity) {
        blocks_.push_back({framesSeen_, arrival});
        blockCount_.store(blocks_.size(), std::memory_order_release);
    }
}

// A block arrives at the earliest when its last frame is there, and later by however long the
// threads took; the earliest arrival nearby, less the frames in between, is the frame's time.
ImpulseRecorder::Nanoseconds ImpulseRecorder::timeOfFrame(std::int64_t frame) const
{
    Nanoseconds earliest = Nanoseconds::max();
    for (const BlockArrival& block : blocks_) {
        if (std::abs(block.endFrame - frame) <= neighbourhoodFrames)
            earliest = std::min(earliest, block.arrival - durationOf(block.endFrame - frame));
    }
    return earliest;
}

std::vector<ImpulseRecorder::Nanoseconds> ImpulseRecorder::impulseTimes() const
{
    std::vector<Nanoseconds> times;
    for (const std::int64_t frame : impulseFrames_)
        times.push_back(timeOfFrame(frame));
    return times;
}
