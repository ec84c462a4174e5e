#include "platform/audio/MessagePlayback.h"

#include "platform/audio/AudioFileDecoder.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Error.h"
#include "platform/ui/Timer.h"

#include <algorithm>

namespace platform {
namespace {

constexpr qint64 blockFrames = 2048;

qint64 framesAtMs(qint64 ms)
{
    return ms * AudioFileDecoder::sampleRate / 1000;
}

} // namespace

MessagePlayback::MessagePlayback(QObject* parent)
    : QObject(parent),
      timer_(std::make_unique<Timer>(tickMs, false))
{
    connect(timer_.get(), &Timer::timeout, this, &MessagePlayback::tick);
}

MessagePlayback::~MessagePlayback() = default;

void MessagePlayback::open(const QString& fileName)
{
    close();
    decoder_ = std::make_unique<AudioFileDecoder>(fileName);
    fileName_ = fileName;
}

void MessagePlayback::start()
{
    if (playing_)
        return;
    if (!decoder_)
        throw Error(QStringLiteral("No audio file is open."));
    if (decoder_->framesDecoded() > 0)
        decoder_ = std::make_unique<AudioFileDecoder>(fileName_);
    lengthKnown_ = false;
    positionMs_ = 0;
    startedAtMs_ = Clocks::get().nowMs();
    playing_ = true;
    timer_->setEnabled(true);
    tick();
}

void MessagePlayback::stop()
{
    if (!playing_)
        return;
    halt();
    emit stopped();
}

void MessagePlayback::close()
{
    stop();
    decoder_.reset();
    fileName_.clear();
    positionMs_ = 0;
    lengthKnown_ = false;
}

int MessagePlayback::channels() const
{
    return decoder_ ? decoder_->channels() : 0;
}

qint64 MessagePlayback::durationMs() const
{
    if (!decoder_)
        return 0;
    const qint64 decodedMs = AudioFileDecoder::framesToMs(decoder_->framesDecoded());
    if (lengthKnown_)
        return decodedMs;
    return std::max(decoder_->estimatedDurationMs(), decodedMs + 1);
}

void MessagePlayback::tick()
{
    const qint64 elapsed = elapsedMs();
    feedUntil(framesAtMs(elapsed + leadMs));
    if (lengthKnown_ && elapsed >= durationMs()) {
        finish();
        return;
    }
    positionMs_ = std::min(elapsed, durationMs() - 1);
    emit progressChanged(positionMs_, durationMs());
}

void MessagePlayback::feedUntil(qint64 frame)
{
    while (!lengthKnown_ && decoder_->framesDecoded() < frame) {
        const std::vector<qint16> block
            = decoder_->decode(std::min(blockFrames, frame - decoder_->framesDecoded()));
        if (!block.empty() && sink_)
            sink_(block, decoder_->channels());
        lengthKnown_ = decoder_->atEnd();
    }
}

void MessagePlayback::finish()
{
    halt();
    positionMs_ = durationMs();
    emit progressChanged(positionMs_, positionMs_);
    emit stopped();
}

void MessagePlayback::halt()
{
    playing_ = false;
    timer_->setEnabled(false);
}

qint64 MessagePlayback::elapsedMs() const
{
    return Clocks::get().nowMs() - startedAtMs_;
}

} // namespace platform
