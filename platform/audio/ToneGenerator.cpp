/*
 * Produces one sine tone at a time, shaped by linear fades of fadeFrames at both ends. start()
 * only queues the new tone in next_ and shortens the playing one to a fade-out from its present
 * level; generate() begins the queued tone once the playing one has reached its end.
 */
#include "platform/audio/ToneGenerator.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

constexpr double amplitude = fullScale / 2.0;

} // namespace

void ToneGenerator::start(double frequencyHz, std::size_t frames)
{
    next_ = Tone {frequencyHz, frames};
    // Fade out from where the envelope is now, so the cut does not click.
    if (position_ < length_)
        length_ = std::min(length_, position_ + static_cast<std::size_t>(envelope() * fadeFrames));
}

void ToneGenerator::begin(const Tone& tone)
{
    // Phase advance per frame, in radians.
    phaseStep_ = 2.0 * std::numbers::pi * tone.frequency / sampleRate;
    phase_ = 0.0;
    position_ = 0;
    length_ = tone.frames;
}

double ToneGenerator::envelope() const
{
    const double fadeIn = static_cast<double>(position_) / fadeFrames;
    // Called only while position_ < length_, so the difference cannot wrap.
    const double fadeOut = static_cast<double>(length_ - position_) / fadeFrames;
    return std::min({1.0, fadeIn, fadeOut});
}

void ToneGenerator::generate(std::span<Sample> stereo)
{
    // A trailing odd sample is left as it was.
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        if (position_ >= length_ && next_)
            begin(*std::exchange(next_, std::nullopt));
        Sample value = 0;
        if (position_ < length_) {
            value = saturate(amplitude * envelope() * std::sin(phase_));
            // Wrapping keeps the phase small, so the sine keeps its precision over long tones.
            phase_ = std::fmod(phase_ + phaseStep_, 2.0 * std::numbers::pi);
            ++position_;
        }
        stereo[i] = value;
        stereo[i + 1] = value;
    }
}

} // namespace platform
