#pragma once

#include "platform/audio/AudioBlock.h"

#include <optional>

namespace platform {

// A sine tone at half of full scale with short fades, as stereo samples. A new tone fades the
// playing one out first; a tone of no length only fades it out.
class ToneGenerator {
public:
    static constexpr std::size_t fadeFrames = sampleRate * 5 / 1000;

    void start(double frequencyHz, std::size_t frames);
    // Writes the next samples, silence once the tone has ended.
    void generate(std::span<Sample> stereo);
    bool idle() const { return position_ >= length_ && !next_; }

private:
    struct Tone {
        double frequency;
        std::size_t frames;
    };
    void begin(const Tone& tone);
    double envelope() const;

    std::optional<Tone> next_;
    double phaseStep_ = 0.0;
    double phase_ = 0.0;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
};

} // namespace platform
