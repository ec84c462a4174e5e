/*
 * Wraps a MessagePlayback: start() reopens fileName_ each time, the sink passes each block on
 * through deliver() as audio with deviceChannels channels, and progress goes to the linked bar if
 * one is set.
 */
#include "platform/audio/MessagePlayer.h"

#include "platform/ui/BarValue.h"

namespace platform {

MessagePlayer::MessagePlayer(QObject* parent) : QObject(parent)
{
    playback_.setSink([this](std::span<const Sample> samples) {
        deliver(AudioBlock {samples, deviceChannels});
    });
    connect(&playback_, &MessagePlayback::progressChanged, this, &MessagePlayer::showProgress);
    connect(&playback_, &MessagePlayback::stopped, this, &MessagePlayer::stopped);
}

void MessagePlayer::start()
{
    playback_.open(fileName_);
    playback_.start();
}

void MessagePlayer::showProgress(qint64 positionMs, qint64 durationMs)
{
    if (!progress_)
        return;
    progress_->setMaximum(double(durationMs));
    progress_->setValue(double(positionMs));
}

} // namespace platform
