#include "platform/audio/MessageStream.h"

#include "platform/audio/AudioFileDecoder.h"
#include "platform/audio/Denormals.h"
#include "platform/ui/Clock.h"

#include <algorithm>

namespace platform {
namespace {

constexpr qint64 queueFrames = sampleRate;
constexpr qint64 decodeFrames = 2048;
constexpr qint64 blockFrames = 1024;
constexpr qint64 leadFrames = qint64(MessageStream::leadMs) * sampleRate / 1000;
// What one tick hands over at most: the lead and a tick. More after a hold-up would overflow the
// output's queue, so the play position waits instead.
constexpr qint64 burstFrames = leadFrames + qint64(MessageStream::tickMs) * sampleRate / 1000;

qint64 framesAtMs(qint64 ms)
{
    return ms * sampleRate / 1000;
}

} // namespace

MessageStream::MessageStream(std::unique_ptr<AudioFileDecoder> decoder, Sink sink)
    : decoder_(std::move(decoder)),
      sink_(std::move(sink)),
      queue_(queueFrames + decodeFrames),
      block_(blockFrames * deviceChannels),
      startedAtMs_(Clocks::get().nowMs()),
      decoding_(Clocks::get().createWorker([this] { return decodeBlock(); })),
      pacing_(Clocks::get().createThreadTimerEngine([this] { pace(); }))
{
    decoding_->wake();
    pacing_->start(tickMs);
}

MessageStream::~MessageStream()
{
    stop();
}

void MessageStream::stop()
{
    pacing_->stop();
    decoding_.reset();
}

// On the worker: false when the queue is full or the file is done.
bool MessageStream::decodeBlock()
{
    if (!decoder_ || qint64(queue_.queued()) > queueFrames)
        return false;
    try {
        const std::vector<qint16> block = decoder_->decode(decodeFrames);
        queue_.write({block, decoder_->channels()});
        if (qint64(block.size()) < decodeFrames * decoder_->channels())
            finishDecoding();
    } catch (const std::exception&) {
        // A file that fails after a good start ends early; the message still ends.
        finishDecoding();
    }
    return decoder_ != nullptr;
}

void MessageStream::finishDecoding()
{
    total_.store(decoder_->framesDecoded(), std::memory_order_release);
    decoder_.reset();
}

// On the pacer: hands over what has come due and moves the play position on.
void MessageStream::pace()
{
    flushDenormalsOnThisThread(); // the message chain's stages run here
    if (ended())
        return;
    const qint64 total = totalFrames(); // before the queue, so that no frame is missed
    const qint64 scheduled = framesAtMs(Clocks::get().nowMs() - startedAtMs_) - slipFrames_;
    const qint64 wanted = scheduled + leadFrames - framesHandedOver();
    handOver(std::clamp<qint64>(wanted, 0, std::min<qint64>(burstFrames, queue_.queued())));
    decoding_->wake();
    const qint64 handedOver = framesHandedOver();
    const bool allHandedOver = handedOver == total;
    qint64 position = scheduled;
    // Ran dry: the output plays nothing until more comes, so the message resumes from there.
    if (handedOver < scheduled && !allHandedOver) {
        slipFrames_ += scheduled - handedOver;
        position = handedOver;
    }
    position = std::max<qint64>(position, 0);
    position_.store(position, std::memory_order_release);
    if (allHandedOver && position >= total)
        ended_.store(true, std::memory_order_release);
}

void MessageStream::handOver(qint64 frames)
{
    while (frames > 0) {
        const qint64 count = std::min(frames, blockFrames);
        const std::span<Sample> block(block_.data(), std::size_t(count * deviceChannels));
        queue_.read(block);
        sink_(block);
        handedOver_.fetch_add(count, std::memory_order_acq_rel);
        frames -= count;
    }
}

} // namespace platform
