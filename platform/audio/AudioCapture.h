#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Pins.h"

#include <QString>
#include <memory>

namespace platform {

// A capture device feeding its output pin, 44100 Hz stereo. The device name is read at start, so a
// new name takes effect at the next start.
class AudioCapture final : public AudioSource, private CaptureReceiver {
public:
    AudioCapture() = default;
    ~AudioCapture() override { stop(); }

    void setDeviceName(const QString& name) { deviceName_ = name; }
    const QString& deviceName() const { return deviceName_; }

    // Opens the named device and starts the audio; nothing while running. Raises Error when
    // the device cannot be opened.
    void start();
    // Stops the audio and closes the device; nothing while stopped.
    void stop() { stream_.reset(); }
    // False too once the server has dropped the stream; start() then opens the device again.
    bool isRunning() const { return stream_ && stream_->alive(); }

    void setEnabled(bool enabled) { enabled ? start() : stop(); }
    bool isEnabled() const { return isRunning(); }

    // The capture devices of the installed backend, monitors included, in the server's order.
    static QStringList devices() { return AudioBackends::get().captureDevices(); }

private:
    void captured(const AudioBlock& block) override { deliver(block); }

    QString deviceName_;
    std::unique_ptr<AudioStream> stream_;
};

} // namespace platform
