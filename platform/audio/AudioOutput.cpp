#include "platform/audio/AudioOutput.h"

namespace platform {

namespace {

// Enough for the scheduling jitter of two audio threads; more would only add delay.
constexpr std::size_t queueFrames = 4096;

} // namespace

AudioOutput::AudioOutput() : queue_(queueFrames) { }

AudioOutput::~AudioOutput()
{
    connectInput(nullptr);
    close();
}

void AudioOutput::open()
{
    if (stream_)
        return;
    queue_.discard(); // no stream reads now, so this thread may: drops what a close left
    stream_ = AudioBackends::get().openPlayback(deviceName_, *this);
    playing_.store(true, std::memory_order_release);
}

void AudioOutput::close()
{
    playing_.store(false, std::memory_order_release);
    stream_.reset();
}

void AudioOutput::receive(const AudioBlock& block)
{
    if (playing_.load(std::memory_order_acquire))
        queue_.write(block);
}

void AudioOutput::fill(std::span<Sample> out)
{
    queue_.read(out);
}

} // namespace platform
