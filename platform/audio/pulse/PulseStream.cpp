#include "platform/audio/pulse/PulseStream.h"

#include "platform/audio/DeviceName.h"
#include "platform/ui/Error.h"

namespace platform {

namespace {

constexpr pa_sample_spec format {PA_SAMPLE_S16LE, sampleRate, deviceChannels};
constexpr std::uint32_t bytesPerMs = sampleRate * deviceChannels * sizeof(Sample) / 1000;

constexpr std::uint32_t serverChooses = std::uint32_t(-1);
constexpr pa_stream_flags_t lowLatency = PA_STREAM_ADJUST_LATENCY;

const char* deviceOrDefault(const QByteArray& device)
{
    return device.isEmpty() ? nullptr : device.constData();
}

// The samples of the whole frames in `bytes`; a partial frame would swap the channels.
std::size_t wholeFrameSamples(std::size_t bytes)
{
    constexpr std::size_t frameBytes = deviceChannels * sizeof(Sample);
    return bytes / frameBytes * deviceChannels;
}

} // namespace

PulseStream::PulseStream(
    PulseConnection& connection, CaptureReceiver* receiver, PlaybackFeeder* feeder)
    : connection_(connection),
      receiver_(receiver),
      feeder_(feeder)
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
    const QByteArray& device, const QString& label, CaptureReceiver& receiver)
{
    PulseConnection::Lock lock(connection);
    std::unique_ptr<PulseStream> stream(new PulseStream(connection, &receiver, nullptr));
    pa_stream_set_read_callback(stream->stream_, &PulseStream::onRead, stream.get());
    // Delivered every 10 ms.
    const pa_buffer_attr attributes {.maxlength = serverChooses,
        .tlength = serverChooses,
        .prebuf = serverChooses,
        .minreq = serverChooses,
        .fragsize = 10 * bytesPerMs};
    stream->waitUntilReady(
        pa_stream_connect_record(stream->stream_, deviceOrDefault(device), &attributes, lowLatency),
        label);
    return stream;
}

std::unique_ptr<PulseStream> PulseStream::play(PulseConnection& connection,
    const QByteArray& device, const QString& label, PlaybackFeeder& feeder, int latencyMs)
{
    PulseConnection::Lock lock(connection);
    std::unique_ptr<PulseStream> stream(new PulseStream(connection, nullptr, &feeder));
    pa_stream_set_write_callback(stream->stream_, &PulseStream::onWrite, stream.get());
    // Topped up four times per latency.
    const pa_buffer_attr attributes {.maxlength = serverChooses,
        .tlength = latencyMs * bytesPerMs,
        .prebuf = serverChooses,
        .minreq = latencyMs * bytesPerMs / 4,
        .fragsize = serverChooses};
    stream->waitUntilReady(pa_stream_connect_playback(stream->stream_, deviceOrDefault(device),
                               &attributes, lowLatency, nullptr, nullptr),
        label);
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

void PulseStream::onRead(pa_stream* stream, std::size_t, void* self)
{
    CaptureReceiver& receiver = *static_cast<PulseStream*>(self)->receiver_;
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        if (data) // else a hole in the recording: nothing to deliver
            receiver.captured({{static_cast<const Sample*>(data), wholeFrameSamples(bytes)}});
        pa_stream_drop(stream);
    }
}

void PulseStream::onWrite(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* playback = static_cast<PulseStream*>(self);
    void* buffer = nullptr;
    if (pa_stream_begin_write(stream, &buffer, &bytes) < 0 || !buffer)
        return;
    const std::size_t samples = wholeFrameSamples(bytes);
    if (samples == 0) {
        pa_stream_cancel_write(stream);
        return;
    }
    playback->feeder_->fill({static_cast<Sample*>(buffer), samples});
    if (pa_stream_write(stream, buffer, samples * sizeof(Sample), nullptr, 0, PA_SEEK_RELATIVE) < 0)
        ++playback->refusedWrites_; // reported from the destructor: no logging on this thread
}

} // namespace platform
