#include "platform/audio/pulse/PulseStream.h"

#include "platform/audio/Denormals.h"
#include "platform/audio/DeviceName.h"
#include "platform/ui/Error.h"

namespace platform {

namespace {

constexpr pa_sample_spec format {PA_SAMPLE_S16LE, sampleRate, deviceChannels};
constexpr std::size_t frameBytes = deviceChannels * sizeof(Sample);
constexpr std::uint32_t bytesPerMs = sampleRate * frameBytes / 1000;
constexpr std::uint32_t serverChooses = std::uint32_t(-1);

// Every wake-up of the event thread costs far more than the audio it handles: a round through
// poll, the socket and the scheduler. The choices below keep them few while the delay stays low.
// - A capture delivers a block every 10 ms: the microphone's block is delay on the air, so it
//   stays small. The receive monitor's may be longer (see the console's audio chains).
// - An output writes what waits on the wake-up that brought it (handOn() after each capture
//   block) instead of being woken on its own. The server asks it for audio only every 50 ms,
//   which serves a file player when no capture runs, so an output costs almost no wake-ups.
// - An output plays from its opening and never stops on running dry (no pre-buffering): the
//   server goes on through an underrun and drops what then arrives too late, so a stall leaves
//   no backlog, and its timing figures stay true. AudioOutput places the audio on that timeline.
// - Its device is asked for outputDeviceLatencyMs. Without PA_STREAM_ADJUST_LATENCY the server
//   gives the device the target length less two requests, hence the target length below; the
//   stream never holds that much.
// - Timing updates, which tell how much the server holds, come on their own slow schedule, but a
//   stream running dry makes the library ask again at once and then every few ms for a while:
//   the margin an output keeps ahead of what the device takes (outputMarginMs) keeps that rare.
constexpr std::uint32_t outputRequestMs = 50;

const char* deviceOrDefault(const QByteArray& device)
{
    return device.isEmpty() ? nullptr : device.constData();
}

// A stream on a named device ends with its device instead of moving to another one.
pa_stream_flags_t withPlacement(const QByteArray& device, int flags)
{
    return static_cast<pa_stream_flags_t>(device.isEmpty() ? flags : flags | PA_STREAM_DONT_MOVE);
}

// The samples of the whole frames in `bytes`; a partial frame would swap the channels.
std::size_t wholeFrameSamples(std::size_t bytes)
{
    return bytes / frameBytes * deviceChannels;
}

} // namespace

PulseStream::PulseStream(PulseConnection& connection, const QByteArray& device)
    : connection_(connection),
      followsDefault_(device.isEmpty())
{
    stream_ = pa_stream_new(connection.context(), "Vexolan", &format, nullptr);
    if (!stream_)
        throw Error(connection.lastError());
    pa_stream_set_state_callback(
        stream_,
        [](pa_stream*, void* self) { static_cast<PulseStream*>(self)->connection_.signal(); },
        this);
}

std::unique_ptr<PulseStream> PulseStream::record(PulseConnection& connection,
    const QByteArray& device, const QString& label, CaptureReceiver& receiver, int blockMs)
{
    PulseConnection::Lock lock(connection);
    std::unique_ptr<PulseStream> stream(new PulseStream(connection, device));
    stream->receiver_ = &receiver;
    pa_stream_set_read_callback(stream->stream_, &PulseStream::onRead, stream.get());
    const pa_buffer_attr attributes {.maxlength = serverChooses,
        .tlength = serverChooses,
        .prebuf = serverChooses,
        .minreq = serverChooses,
        .fragsize = std::uint32_t(blockMs) * bytesPerMs};
    stream->waitUntilReady(pa_stream_connect_record(stream->stream_, deviceOrDefault(device),
                               &attributes, withPlacement(device, PA_STREAM_ADJUST_LATENCY)),
        label);
    return stream;
}

std::unique_ptr<PulseStream> PulseStream::output(PulseConnection& connection,
    const QByteArray& device, const QString& label, PlaybackFeeder& feeder)
{
    PulseConnection::Lock lock(connection);
    std::unique_ptr<PulseStream> stream(new PulseStream(connection, device));
    stream->feeder_ = &feeder;
    pa_stream_set_write_callback(stream->stream_, &PulseStream::onRequest, stream.get());
    const pa_buffer_attr attributes {.maxlength = serverChooses,
        .tlength = (outputDeviceLatencyMs + 2 * outputRequestMs) * bytesPerMs,
        .prebuf = 0,
        .minreq = outputRequestMs * bytesPerMs,
        .fragsize = serverChooses};
    const pa_stream_flags_t flags
        = withPlacement(device, PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    stream->waitUntilReady(pa_stream_connect_playback(stream->stream_, deviceOrDefault(device),
                               &attributes, flags, nullptr, nullptr),
        label);
    connection.addOutput(stream.get());
    return stream;
}

std::unique_ptr<PulseStream> PulseStream::play(
    PulseConnection& connection, PlaybackFiller& filler, int latencyMs)
{
    PulseConnection::Lock lock(connection);
    std::unique_ptr<PulseStream> stream(new PulseStream(connection, QByteArray()));
    stream->filler_ = &filler;
    pa_stream_set_write_callback(stream->stream_, &PulseStream::onFillRequest, stream.get());
    // Topped up four times per latency.
    const pa_buffer_attr attributes {.maxlength = serverChooses,
        .tlength = latencyMs * bytesPerMs,
        .prebuf = serverChooses,
        .minreq = latencyMs * bytesPerMs / 4,
        .fragsize = serverChooses};
    stream->waitUntilReady(pa_stream_connect_playback(stream->stream_, nullptr, &attributes,
                               PA_STREAM_ADJUST_LATENCY, nullptr, nullptr),
        QString());
    return stream;
}

void PulseStream::waitUntilReady(int connectResult, const QString& label)
{
    if (connectResult < 0)
        throw Error(deviceOpenError(label, connection_.lastError()));
    const bool answered = connection_.waitUntil([this] {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!answered)
        throw Error(deviceOpenError(label, notAnswering()));
    if (pa_stream_get_state(stream_) != PA_STREAM_READY)
        throw Error(deviceOpenError(label, connection_.lastError()));
}

PulseStream::~PulseStream()
{
    PulseConnection::Lock lock(connection_);
    if (refusedWrites_ > 0)
        qWarning("the sound server refused %u blocks of playback", refusedWrites_);
    connection_.removeOutput(this);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
}

bool PulseStream::alive() const
{
    PulseConnection::Lock lock(connection_);
    return PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
}

namespace {

// Lets a request run on without waiting for it; a request the stream refused is no operation.
void release(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

void PulseStream::setCorked(bool corked)
{
    if (!corked)
        release(pa_stream_flush(stream_, nullptr, nullptr));
    release(pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr));
}

// What the server holds ahead of the device, signed, as of the last timing update carried forward
// on the local clock. The stream never stops on running dry (no pre-buffering), so the carried
// figure stays true through an underrun; unset before the first update and while a write or
// flush waits for the next one.
std::optional<std::ptrdiff_t> PulseStream::heldFrames() const
{
    pa_usec_t latency = 0;
    int negative = 0;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (!timing || pa_stream_get_latency(stream_, &latency, &negative) < 0)
        return std::nullopt;
    const auto signedLatency = negative ? -std::int64_t(latency) : std::int64_t(latency);
    const std::int64_t held = signedLatency - std::int64_t(timing->sink_usec);
    return std::ptrdiff_t(held * sampleRate / std::int64_t(PA_USEC_PER_SEC));
}

void PulseStream::handOn()
{
    if (!feeder_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    const std::size_t waiting = feeder_->waitingFrames();
    if (waiting == 0)
        return;
    void* buffer = nullptr;
    std::size_t bytes = waiting * frameBytes;
    if (pa_stream_begin_write(stream_, &buffer, &bytes) < 0 || !buffer)
        return;
    const HandOver handOver
        = feeder_->take({static_cast<Sample*>(buffer), wholeFrameSamples(bytes)}, heldFrames());
    if (handOver.frames == 0) {
        pa_stream_cancel_write(stream_);
        return;
    }
    std::int64_t offset = 0;
    pa_seek_mode_t seek = PA_SEEK_RELATIVE;
    if (handOver.restartAheadFrames) {
        release(pa_stream_flush(stream_, nullptr, nullptr));
        offset = std::int64_t(*handOver.restartAheadFrames * frameBytes);
        seek = PA_SEEK_RELATIVE_ON_READ;
    }
    if (pa_stream_write(stream_, buffer, handOver.frames * frameBytes, nullptr, offset, seek) < 0)
        ++refusedWrites_; // reported from the destructor: no logging on this thread
}

void PulseStream::onRead(pa_stream* stream, std::size_t, void* self)
{
    flushDenormalsOnThisThread();
    auto* capture = static_cast<PulseStream*>(self);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        if (data) // else a hole in the recording: nothing to deliver
            capture->receiver_->captured(
                {{static_cast<const Sample*>(data), wholeFrameSamples(bytes)}});
        pa_stream_drop(stream);
    }
    capture->connection_.handOnToOutputs();
}

void PulseStream::onRequest(pa_stream*, std::size_t, void* self)
{
    flushDenormalsOnThisThread();
    static_cast<PulseStream*>(self)->handOn();
}

void PulseStream::onFillRequest(pa_stream* stream, std::size_t bytes, void* self)
{
    flushDenormalsOnThisThread();
    auto* playback = static_cast<PulseStream*>(self);
    void* buffer = nullptr;
    if (pa_stream_begin_write(stream, &buffer, &bytes) < 0 || !buffer)
        return;
    const std::size_t samples = wholeFrameSamples(bytes);
    if (samples == 0) {
        pa_stream_cancel_write(stream);
        return;
    }
    playback->filler_->fill({static_cast<Sample*>(buffer), samples});
    if (pa_stream_write(stream, buffer, samples * sizeof(Sample), nullptr, 0, PA_SEEK_RELATIVE) < 0)
        ++playback->refusedWrites_;
}

} // namespace platform
