#pragma once

#include "platform/Installed.h"

namespace platform {

// The one tone channel, on the default output.
class ToneService {
public:
    virtual ~ToneService() = default;
    // Sounds a sine tone and returns when it has ended. A newer tone, from any thread, cuts
    // this one off and this call returns at once; a 0 ms tone only silences.
    virtual void beep(int frequencyHz, int durationMs) = 0;
};

using Tones = Installed<ToneService>;

// The system tone: blocks the calling thread for the tone's length.
void beep(int frequencyHz, int durationMs);

} // namespace platform
