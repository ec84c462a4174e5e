#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Pins.h"
#include "platform/audio/SampleRing.h"

#include <QString>
#include <atomic>
#include <memory>

namespace platform {

// An output device playing its input pin. It plays only while open; audio that arrives while it
// is closed is dropped. A mono input plays on both channels. The device name is read at open, so
// a new name takes effect at the next open.
class AudioOutput final : public AudioSink, private PlaybackFeeder {
public:
    AudioOutput();
    ~AudioOutput() override;

    void setDeviceName(const QString& name) { deviceName_ = name; }
    const QString& deviceName() const { return deviceName_; }

    // Opens the named device; nothing while open. Raises Error when it cannot be opened.
    void open();
    // Stops playing and closes the device; nothing while closed.
    void close();
    // False too once the server has dropped the stream; open() then opens the device again.
    bool isOpen() const { return stream_ && stream_->alive(); }

    void setEnabled(bool enabled) { enabled ? open() : close(); }
    bool isEnabled() const { return isOpen(); }

    // The output devices of the installed backend, in the server's order.
    static QStringList devices() { return AudioBackends::get().outputDevices(); }

protected:
    void receive(const AudioBlock& block) override;

private:
    void fill(std::span<Sample> out) override;

    QString deviceName_;
    std::unique_ptr<AudioStream> stream_;
    std::atomic<bool> playing_ {false};
    SampleRing queue_;
    bool primed_ = false; // the reader's; set again by open() while no stream reads
};

} // namespace platform
