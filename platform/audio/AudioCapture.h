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
    // How long a block lasts; read at start. Longer blocks wake the audio thread less often but
    // add their length to the delay.
    void setBlockMs(int ms) { blockMs_ = ms; }
    std::size_t blockFrames() const override { return std::size_t(blockMs_) * sampleRate / 1000; }

    // Opens the named device and starts the audio; nothing while running. Raises Error when
    // the device cannot be opened.
    void start();
    // Stops the audio and closes the device; nothing while stopped.
    void stop();
    // False too once the server has dropped the stream; start() then opens the device again.
    bool isRunning() const { return stream_ && stream_->alive(); }
    // Starts again a stream that the server dropped, on the device it had: a named device only
    // once it is there again, else the default device. Nothing while running or never started.
    // Raises Error when it cannot be started yet.
    void reopen();
    // Started and not stopped since, but dropped by the server.
    bool wasDropped() const { return wasStarted_ && !isRunning(); }

    void setEnabled(bool enabled) { enabled ? start() : stop(); }
    bool isEnabled() const { return isRunning(); }

    // The capture devices of the installed backend, monitors included, in the server's order.
    static QStringList devices() { return AudioBackends::get().captureDevices(); }

private:
    void captured(const AudioBlock& block) override { deliver(block); }
    void openStream(DeviceChoice choice);

    QString deviceName_;
    int blockMs_ = captureBlockMs;
    std::unique_ptr<AudioStream> stream_;
    bool wasStarted_ = false; // and not stopped since
    bool onNamedDevice_ = false; // the last stream's
};

} // namespace platform
