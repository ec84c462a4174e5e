#include "platform/audio/AudioOutput.h"

#include <algorithm>

namespace platform {

namespace {

// Room for a message player's lead over the device; kept small because whatever it holds is
// delay on the air.
constexpr std::size_t queueFrames = 4096;
// What must wait before playing starts or resumes: a little over one 10 ms capture block, so
// that blocks arriving just after the device asks do not leave it short.
constexpr std::size_t primeFrames = 600;

} // namespace

AudioOutput::AudioOutput() : queue_(queueFrames) { }

AudioOutput::~AudioOutput()
{
    connectInput(nullptr);
    close();
}

void AudioOutput::open()
{
    if (isOpen())
        return;
    close(); // a stream the server has dropped
    queue_.discard(); // no stream reads now, so this thread may: drops what a close left
    primed_ = false;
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
    if (!primed_ && queue_.queued() < primeFrames) {
        std::fill(out.begin(), out.end(), 0);
        return;
    }
    // Running dry means the source has stopped or fallen behind: wait for it again.
    primed_ = queue_.read(out) == out.size() / deviceChannels;
}

} // namespace platform
