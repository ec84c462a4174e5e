#pragma once

#include "platform/audio/AudioStage.h"

#include <array>

namespace platform {

// Removes the constant offset of a microphone: a one-pole high-pass with its corner near 20 Hz.
class DcRemover final : public AudioStage {
public:
    ~DcRemover() override { connectInput(nullptr); }

    void process(const AudioBlock& in, std::span<Sample> out) override;

protected:
    void reset() override;

private:
    struct ChannelState {
        double previousInput = 0.0;
        double previousOutput = 0.0;
    };
    std::array<ChannelState, maxChannels> state_ {};
};

} // namespace platform
