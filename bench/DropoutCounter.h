#pragma once

#include "platform/audio/Pins.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Counts the dropouts of a continuous tone passing a point of the audio graph: runs of
// near-silence longer than the tone ever has, once it has begun. Silence after the tone's end is
// no dropout, since nothing loud follows it.
class DropoutCounter final : public platform::AudioSink {
public:
    // `quietLevel` lies well below the tone's peak, so only its zero crossings dip under it.
    explicit DropoutCounter(platform::Sample quietLevel) : quietLevel_(quietLevel) { }
    ~DropoutCounter() override { connectInput(nullptr); }

    std::size_t dropouts() const { return dropouts_.load(std::memory_order_acquire); }

protected:
    void receive(const platform::AudioBlock& block) override;

private:
    platform::Sample quietLevel_;
    bool toneBegun_ = false; // the audio thread's
    std::int64_t quietFrames_ = 0;
    std::atomic<std::size_t> dropouts_ {0};
};
