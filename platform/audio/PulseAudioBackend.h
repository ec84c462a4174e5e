#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace platform {

class PulseConnection;

// The real sound server: PulseAudio, or PipeWire's PulseAudio service. Devices are listed by
// their descriptions; the server named by PULSE_SERVER, else the session's own.
class PulseAudioBackend final : public AudioBackend {
public:
    PulseAudioBackend();
    ~PulseAudioBackend() override;

    QStringList captureDevices() override;
    QStringList outputDevices() override;
    std::unique_ptr<AudioStream> openCapture(const QString& deviceName, CaptureReceiver& receiver,
        DeviceChoice choice, int blockMs) override;
    std::unique_ptr<AudioStream> openPlayback(
        const QString& deviceName, PlaybackFeeder& feeder, DeviceChoice choice) override;

private:
    std::unique_ptr<PulseConnection> connection_;
};

} // namespace platform
