#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/DelayBound.h"
#include "platform/audio/Pins.h"
#include "platform/audio/SampleRing.h"

#include <QString>
#include <atomic>
#include <memory>

namespace platform {

// An output device playing its input pin. It plays only while open; audio that arrives while it
// is closed is dropped. A mono input plays on both channels. The device name is read at open, so
// a new name takes effect at the next open.
//
// The delay it adds stays near one block of its source and a margin (outputMarginMs, more on a
// machine where the device ran dry): a backlog beyond that, however it came, is dropped within a
// second, with a short fade at the cut (DelayBound).
// A source that runs ahead of the clock on purpose keeps its lead (AudioSource::leadFrames()).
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
    // Opens again a stream that the server dropped, on the device it had: a named device only
    // once it is there again, else the default device. Nothing while open or never opened.
    // Raises Error when it cannot be opened yet.
    void reopen();
    // Opened and not closed since, but dropped by the server.
    bool wasDropped() const { return wasOpened_ && !isOpen(); }

    void setEnabled(bool enabled) { enabled ? open() : close(); }
    bool isEnabled() const { return isOpen(); }

    // The output devices of the installed backend, in the server's order.
    static QStringList devices() { return AudioBackends::get().outputDevices(); }

protected:
    void receive(const AudioBlock& block) override;
    void inputChanged() override;

private:
    std::size_t waitingFrames() const override { return queue_.queued(); }
    HandOver take(std::span<Sample> out, std::optional<std::ptrdiff_t> heldFrames) override;
    std::size_t takeAfterCut(
        std::span<Sample> out, std::size_t waiting, std::size_t cutFrames, bool fadeIn);
    std::size_t takeAcrossCut(std::span<Sample> out, std::size_t waiting, std::size_t cutFrames);
    void openStream(DeviceChoice choice);

    QString deviceName_;
    std::unique_ptr<AudioStream> stream_;
    bool wasOpened_ = false; // and not closed since
    bool onNamedDevice_ = false; // the last stream's
    std::atomic<bool> playing_ {false};
    std::atomic<std::size_t> leadFrames_ {0};
    std::atomic<std::size_t> blockFrames_ {captureBlockFrames};
    SampleRing queue_;
    // The reader's; set again by open() while no stream reads.
    DelayBound bound_;
};

} // namespace platform
