#include "platform/audio/AudioCapture.h"

namespace platform {

void AudioCapture::start()
{
    if (isRunning())
        return;
    stop(); // a stream the server has dropped
    stream_ = AudioBackends::get().openCapture(deviceName_, *this);
}

} // namespace platform
