/*
 * Forwards the system tone to the installed tone service.
 */
#include "platform/audio/ToneService.h"

namespace platform {

void beep(int frequencyHz, int durationMs)
{
    Tones::get().beep(frequencyHz, durationMs);
}

} // namespace platform
