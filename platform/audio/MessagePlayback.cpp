/*
 * Keeps the file either as fresh_, a decoder opened and not yet played, or as stream_, the playing
 * or played stream. start() moves the fresh decoder into a new stream, reopening the file by name
 * when an earlier playing used it up. A timer polls the stream on every tick for its position and
 * its end.
 */
#include "platform/audio/MessagePlayback.h"

#include "platform/audio/AudioFileDecoder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Timer.h"

#include <algorithm>

namespace platform {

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
    fresh_ = std::make_unique<AudioFileDecoder>(fileName);
    fileName_ = fileName;
    estimatedMs_ = fresh_->estimatedDurationMs();
}

void MessagePlayback::start()
{
    if (playing_)
        return;
    if (!isOpen())
        throw Error(QStringLiteral("No audio file is open."));
    if (!fresh_)
        fresh_ = std::make_unique<AudioFileDecoder>(fileName_);
    // The old stream is destroyed first, so its threads stop before the new stream's threads
    // start.
    stream_.reset();
    stream_ = std::make_unique<MessageStream>(std::move(fresh_), sink_);
    positionMs_ = 0;
    playing_ = true;
    timer_->setEnabled(true);
    emit progressChanged(positionMs_, durationMs());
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
    stream_.reset();
    fresh_.reset();
    fileName_.clear();
    estimatedMs_ = 0;
    positionMs_ = 0;
}

qint64 MessagePlayback::durationMs() const
{
    if (!stream_)
        return fresh_ ? estimatedMs_ : 0;
    if (const qint64 total = stream_->totalFrames(); total >= 0)
        return AudioFileDecoder::framesToMs(total);
    // Until the total is known, the length stays at least 1 ms past what has been handed over, so
    // the position, capped at duration - 1 in tick(), cannot reach it before the real end.
    return std::max(estimatedMs_, AudioFileDecoder::framesToMs(stream_->framesHandedOver()) + 1);
}

void MessagePlayback::tick()
{
    if (stream_->ended()) {
        finish();
        return;
    }
    const qint64 duration = durationMs();
    const qint64 position = stream_->positionFrames() * 1000 / AudioFileDecoder::sampleRate;
    positionMs_ = std::max<qint64>(0, std::min(position, duration - 1));
    emit progressChanged(positionMs_, duration);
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
    stream_->stop();
}

} // namespace platform
