#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/pulse/PulseConnection.h"

#include <QByteArray>
#include <memory>

namespace platform {

// Fills the requests of a playback stream that plays what it generates itself (a tone), on the
// event thread. `out` holds interleaved stereo samples and must be filled completely.
class PlaybackFiller {
public:
    virtual ~PlaybackFiller() = default;
    virtual void fill(std::span<Sample> out) = 0;
};

// One recording or playback stream on a device, 44100 Hz stereo, with small buffers for a low
// delay. Destroying it disconnects the stream; its callbacks have ended when that returns.
//
// `device` is the server's device name, empty for the default device; a stream on a named device
// may not be moved by the server to another one: it ends when its device goes away. Opening
// raises Error with `label` in its text when the device cannot be opened.
class PulseStream final : public AudioStream {
public:
    static std::unique_ptr<PulseStream> record(PulseConnection& connection,
        const QByteArray& device, const QString& label, CaptureReceiver& receiver, int blockMs);
    // An output: what waits in `feeder` is handed on after every block any capture of the
    // connection delivers, and at the server's requests.
    static std::unique_ptr<PulseStream> output(PulseConnection& connection,
        const QByteArray& device, const QString& label, PlaybackFeeder& feeder);
    // A stream on the default device filling the server's requests; `latencyMs` is how much the
    // server holds queued.
    static std::unique_ptr<PulseStream> play(
        PulseConnection& connection, PlaybackFiller& filler, int latencyMs);
    ~PulseStream() override;

    bool alive() const override;
    bool followsDefault() const override { return followsDefault_; }
    // Holds or resumes playback, dropping what is buffered on resuming. Call with the lock held.
    void setCorked(bool corked);
    // Hands on what waits in an output's feeder. Call with the lock held.
    void handOn();

private:
    PulseStream(PulseConnection& connection, const QByteArray& device);
    void waitUntilReady(int connectResult, const QString& label);
    std::optional<std::ptrdiff_t> heldFrames() const;
    static void onRead(pa_stream* stream, std::size_t bytes, void* self);
    static void onRequest(pa_stream* stream, std::size_t bytes, void* self);
    static void onFillRequest(pa_stream* stream, std::size_t bytes, void* self);

    PulseConnection& connection_;
    pa_stream* stream_ = nullptr;
    const bool followsDefault_;
    CaptureReceiver* receiver_ = nullptr;
    PlaybackFeeder* feeder_ = nullptr;
    PlaybackFiller* filler_ = nullptr;
    unsigned refusedWrites_ = 0; // under the lock
};

} // namespace platform
