#include "platform/audio/Pins.h"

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
    std::vector<AudioSink*> sinks = sinks_;
    sinks.push_back(sink);
    exchangeSinks(sinks);
}

void AudioSource::detach(AudioSink* sink)
{
    std::vector<AudioSink*> sinks = sinks_;
    std::erase(sinks, sink);
    exchangeSinks(sinks);
}

// Only the UI thread changes the list, so it may copy it without the lock; the old list is freed
// here, after the lock is released.
void AudioSource::exchangeSinks(std::vector<AudioSink*>& sinks)
{
    std::lock_guard lock(mutex_);
    sinks_.swap(sinks);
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
    inputChanged();
}

} // namespace platform
