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
// How much longer than its tone a caller may be held while the server is slow to answer.
constexpr std::chrono::milliseconds answerMargin {200};
// The longest wait for the server, however long the tone.
constexpr std::chrono::milliseconds longestAnswer {2000};
// How long a server that failed is left alone, so that the tones of a sequence do not each wait.
constexpr std::chrono::seconds retryPause {5};

} // namespace

// The tone stream and its generator. Apart from the construction, everything here runs under
// the connection's lock: the stream's requests on the event thread, start() on the caller's.
class PulseToneService::Player final : private PlaybackFiller {
public:
    explicit Player(PulseConnection& connection)
    {
        auto stream = PulseStream::play(connection, *this, latencyMs);
        PulseConnection::Lock lock(connection);
        stream_ = std::move(stream);
    }

    bool alive() const { return stream_->alive(); }

    void start(double frequencyHz, std::size_t frames)
    {
        generator_.start(frequencyHz, frames);
        idleFrames_ = 0;
        if (corked_)
            stream_->setCorked(false);
        corked_ = false;
    }

private:
    // The first requests may come before stream_ is set; they are far from the cork anyway.
    void fill(std::span<Sample> out) override
    {
        generator_.generate(out);
        if (!stream_ || !generator_.idle())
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
    const std::chrono::milliseconds duration(std::max(durationMs, 0));
    const auto end = Clock::now() + duration;
    std::unique_lock lock(mutex_);
    const auto mine = ++tone_;
    newerTone_.notify_all();
    connection_->setPatience(std::min(duration + answerMargin, longestAnswer));
    play(frequencyHz, std::max(durationMs, 0));
    newerTone_.wait_until(lock, end, [&] { return tone_ != mine; });
}

bool PulseToneService::startPlayer(double frequencyHz, std::size_t frames)
{
    PulseConnection::Lock lock(*connection_);
    if (!player_ || !player_->alive())
        return false;
    player_->start(frequencyHz, frames);
    return true;
}

void PulseToneService::play(int frequencyHz, int durationMs)
{
    if (lastFailure_ && Clock::now() - *lastFailure_ < retryPause)
        return;
    const std::size_t frames = static_cast<std::size_t>(durationMs) * sampleRate / 1000;
    try {
        if (!startPlayer(frequencyHz, frames)) {
            // Opening waits for the server, so it cannot happen under the lock.
            player_.reset();
            player_ = std::make_unique<Player>(*connection_);
            startPlayer(frequencyHz, frames);
        }
        lastFailure_.reset();
    } catch (const Error& error) {
        lastFailure_ = Clock::now();
        qWarning("tone not played: %s", error.what());
    }
}

} // namespace platform
