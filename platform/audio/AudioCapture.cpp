/*
 * Opens, drops and reopens the capture stream: wasStarted_ marks a start not yet stopped, and
 * onNamedDevice_ records whether the last stream left the default device, so reopen asks for the
 * same kind of device.
 */
#include "platform/audio/AudioCapture.h"

namespace platform {

void AudioCapture::start()
{
    if (isRunning())
        return;
    // Cleared first, so that if opening throws, the capture counts as not started and reopen does
    // nothing.
    wasStarted_ = false;
    openStream(DeviceChoice::NamedOrDefault);
    wasStarted_ = true;
}

void AudioCapture::stop()
{
    stream_.reset();
    wasStarted_ = false;
}

void AudioCapture::reopen()
{
    if (wasStarted_ && !isRunning())
        openStream(onNamedDevice_ ? DeviceChoice::NamedOnly : DeviceChoice::NamedOrDefault);
}

void AudioCapture::openStream(DeviceChoice choice)
{
    stream_.reset(); // one the server dropped
    stream_ = AudioBackends::get().openCapture(deviceName_, *this, choice, blockMs_);
    onNamedDevice_ = !stream_->followsDefault();
}

} // namespace platform
