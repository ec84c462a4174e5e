#pragma once

#include "platform/audio/Pins.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// Records when impulses pass a point of the audio graph. For every block it keeps the monotonic
// time it arrived and the stream position it ends at; for every impulse, the position of its
// first sample. The results are read once the source has stopped delivering.
class ImpulseRecorder final : public platform::AudioSink {
public:
    using Nanoseconds = std::chrono::nanoseconds;

    explicit ImpulseRecorder(platform::Sample threshold);
    ~ImpulseRecorder() override { connectInput(nullptr); }

    std::size_t blocksSeen() const { return blockCount_.load(std::memory_order_acquire); }
    std::size_t impulsesSeen() const { return impulseCount_.load(std::memory_order_acquire); }

    // When each impulse passed, on the steady clock, from the stream's own timeline.
    std::vector<Nanoseconds> impulseTimes() const;

protected:
    void receive(const platform::AudioBlock& block) override;

private:
    struct BlockArrival {
        std::int64_t endFrame;
        Nanoseconds arrival;
    };

    Nanoseconds timeOfFrame(std::int64_t frame) const;

    platform::Sample threshold_;
    std::int64_t framesSeen_ = 0; // the audio thread's
    std::int64_t lastLoudFrame_;
    std::vector<BlockArrival> blocks_;
    std::vector<std::int64_t> impulseFrames_;
    std::atomic<std::size_t> blockCount_ {0};
    std::atomic<std::size_t> impulseCount_ {0};
};
