#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/pulse/PulseConnection.h"

#include <QByteArray>
#include <memory>

namespace platform {

// One recording or playback stream on a device, 44100 Hz stereo, with small buffers for a low
// delay. Destroying it disconnects the stream; its callbacks have ended when that returns.
class PulseStream final : public AudioStream {
public:
    // `device` is the server's device name, empty for the default device. Raises Error with
    // `label` in its text when the device cannot be opened.
    static std::unique_ptr<PulseStream> record(PulseConnection& connection,
        const QByteArray& device, const QString& label, CaptureReceiver& receiver);
    // `latencyMs` is how much the server holds queued.
    static std::unique_ptr<PulseStream> play(PulseConnection& connection, const QByteArray& device,
        const QString& label, PlaybackFeeder& feeder, int latencyMs);
    ~PulseStream() override;

    bool alive() const override;
    // Holds or resumes playback, dropping what is buffered on resuming. Call with the lock held.
    void setCorked(bool corked);

private:
    PulseStream(PulseConnection& connection, CaptureReceiver* receiver, PlaybackFeeder* feeder);
    void waitUntilReady(int connectResult, const QString& label);
    static void onRead(pa_stream* stream, std::size_t bytes, void* self);
    static void onWrite(pa_stream* stream, std::size_t bytes, void* self);

    PulseConnection& connection_;
    pa_stream* stream_ = nullptr;
    CaptureReceiver* receiver_;
    PlaybackFeeder* feeder_;
    unsigned refusedWrites_ = 0; // under the lock
};

} // namespace platform
