#pragma once

#include "platform/audio/AudioStage.h"

namespace platform {

// A dynamic range compressor: above the threshold (dB of full scale) the level rises only a
// quarter as fast. The envelope follows peaks at once and falls back with the release time.
// Disabled at start.
class Compressor final : public AudioStage {
public:
    explicit Compressor(double thresholdDb = -16.0, double releaseMs = 50.0);
    ~Compressor() override { connectInput(nullptr); }

    double thresholdDb() const { return thresholdDb_; }
    double release() const { return releaseMs_; }

    void process(const AudioBlock& in, std::span<Sample> out) override;

protected:
    void reset() override { envelope_ = 0.0; }

private:
    double frameGain(const Sample* frame, int channels);

    double thresholdDb_;
    double releaseMs_;
    double releaseFactor_;
    double envelope_ = 0.0; // in sample units, shared by the channels so the image stays put
};

} // namespace platform
