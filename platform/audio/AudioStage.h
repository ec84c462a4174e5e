#pragma once

#include "platform/audio/Pins.h"

#include <atomic>
#include <vector>

namespace platform {

// A processing component between two pins. process() is pure DSP on one block, callable from
// a unit test with a buffer; receive() runs it on the audio thread and delivers the result.
// A disabled stage passes its input on bit for bit and starts from a clean state when enabled.
//
// A concrete stage disconnects its input in its own destructor, so that no block reaches it
// while its members are being destroyed.
class AudioStage : public AudioSink, public AudioSource {
public:
    void setEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
    bool isEnabled() const { return enabled_.load(std::memory_order_relaxed); }

    // Writes in.samples.size() samples to `out`. Runs on one thread at a time.
    virtual void process(const AudioBlock& in, std::span<Sample> out) = 0;

    std::size_t leadFrames() const override { return input() ? input()->leadFrames() : 0; }
    std::size_t blockFrames() const override
    {
        return input() ? input()->blockFrames() : captureBlockFrames;
    }

protected:
    explicit AudioStage(bool enabled = true);
    // Forgets the audio seen so far (filter memories, envelopes).
    virtual void reset() { }

    void receive(const AudioBlock& block) override;

private:
    std::atomic<bool> enabled_;
    bool wasEnabled_ = false; // audio thread only
    // Audio thread only. Sized for any usual block, so that the audio thread need not allocate;
    // grows only for a larger one.
    std::vector<Sample> output_;
};

} // namespace platform
