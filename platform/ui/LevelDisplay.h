#pragma once

namespace platform {

// Where a meter delivers one channel's level, from the audio thread.
class LevelDisplay {
public:
    virtual ~LevelDisplay() = default;
    // The level in dB with the meter's range; safe to call from any thread.
    virtual void deliverLevel(double level, double minimum, double maximum) = 0;
};

} // namespace platform
