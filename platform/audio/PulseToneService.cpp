#include "platform/audio/PulseToneService.h"

#include "platform/audio/ToneGenerator.h"
#include "platform/audio/pulse/PulseConnection.h"
#include "platform/audio/pulse/PulseStream.h"
#include "platform/ui/Error.h"

#include <chrono>

namespace platform {

namespace {

// Silence written before the stream is held, enough for the last tone to have played out.
constexpr std::size_t idleFramesBeforeCork = sampleRate;
// Small, so that a tone sounds while its caller waits and a newer tone cuts in at once.
constexpr int latencyMs = 25;

} // namespace

// The tone stream and its generator. Apart from the construction, everything here runs under
// the connection's lock: the stream's requests on the event thread, start() on the caller's.
class PulseToneService::Player final : private PlaybackFeeder {
public:
    explicit Player(PulseConnection& connection)
        : stream_(PulseStream::play(connection, QByteArray(), QString(), *this, latencyMs))
    {
    }

    bool alive() const { return stream_->isGood(); }

    void start(double frequencyHz, std::size_t frames)
    {
        generator_.start(frequencyHz, frames);
        idleFrames_ = 0;
        if (corked_)
            stream_->setCorked(false);
        corked_ = false;
    }

private:
    // The first requests may come before stream_ is set; they are far from the cork.
    void fill(std::span<Sample> out) override
    {
        generator_.generate(out);
        if (!generator_.idle())
            return;
        idleFrames_ += out.size() / deviceChannels;
        if (idleFrames_ >= idleFramesBeforeCork && !corked_) {
            stream_->setCorked(true);
            corked_ = true;
        }
    }

    ToneGenerator generator_;
    std::size_t idleFrames_ = 0;
    bool corked_ = false;
    std::unique_ptr<PulseStream> stream_; // last: its requests end before the rest goes
};

PulseToneService::PulseToneService() : connection_(std::make_unique<PulseConnection>()) { }

PulseToneService::~PulseToneService()
{
    player_.reset();
}

void PulseToneService::beep(int frequencyHz, int durationMs)
{
    std::unique_lock lock(mutex_);
    const auto mine = ++tone_;
    newerTone_.notify_all();
    play(frequencyHz, std::max(durationMs, 0));
    newerTone_.wait_for(
        lock, std::chrono::milliseconds(std::max(durationMs, 0)), [&] { return tone_ != mine; });
}

bool PulseToneService::playerAlive()
{
    PulseConnection::Lock lock(*connection_);
    return player_ && player_->alive();
}

void PulseToneService::play(int frequencyHz, int durationMs)
{
    try {
        if (!playerAlive()) {
            player_.reset();
            player_ = std::make_unique<Player>(*connection_);
        }
        PulseConnection::Lock lock(*connection_);
        player_->start(frequencyHz, static_cast<std::size_t>(durationMs) * sampleRate / 1000);
    } catch (const Error& error) {
        qWarning("tone not played: %s", error.what());
    }
}

} // namespace platform
