#include "platform/audio/Pins.h"

#include <algorithm>

namespace platform {

AudioSource::~AudioSource()
{
    std::lock_guard lock(mutex_);
    for (AudioSink* sink : sinks_)
        sink->source_ = nullptr;
    sinks_.clear();
}

void AudioSource::deliver(const AudioBlock& block)
{
    std::lock_guard lock(mutex_);
    for (AudioSink* sink : sinks_)
        sink->receive(block);
}

void AudioSource::attach(AudioSink* sink)
{
    // Only the UI thread changes the list, so it may copy it unlocked. The copy allocates
    // outside the lock, which an audio thread takes, and the old list is freed outside it too.
    std::vector<AudioSink*> sinks = sinks_;
    sinks.push_back(sink);
    std::lock_guard lock(mutex_);
    sinks_.swap(sinks);
}

void AudioSource::detach(AudioSink* sink)
{
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

AudioSink::~AudioSink()
{
    connectInput(nullptr);
}

void AudioSink::connectInput(AudioSource* source)
{
    if (source == source_)
        return;
    // Detach first: the old source's lock waits out a block in flight, so the two never overlap.
    if (source_)
        source_->detach(this);
    source_ = source;
    if (source_)
        source_->attach(this);
}

} // namespace platform
