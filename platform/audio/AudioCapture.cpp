#include "platform/audio/AudioCapture.h"

namespace platform {

void AudioCapture::start()
{
    if (!stream_)
        stream_ = AudioBackends::get().openCapture(deviceName_, *this);
}

} // namespace platform
