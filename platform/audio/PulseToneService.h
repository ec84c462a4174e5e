#pragma once

#include "platform/audio/ToneService.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class PulseConnection;
class PulseStream;
class ToneGenerator;

// Tones on the sound server's default output, through one playback stream that is opened at
// the first tone and held (corked) while silent. Without a server a tone is silent but still
// takes its time, so the callers' timing stays as it is; a server that does not answer holds a
// caller little longer than the tone, and is tried again only some seconds later.
class PulseToneService final : public ToneService {
public:
    PulseToneService();
    ~PulseToneService() override;

    void beep(int frequencyHz, int durationMs) override;

private:
    class Player;
    using Clock = std::chrono::steady_clock;
    // Starts the tone on a live player, in one hold of the connection's lock; false without one.
    bool startPlayer(double frequencyHz, std::size_t frames);
    // Hands the tone to the stream; a failure is only reported on the console.
    void play(int frequencyHz, int durationMs);

    std::unique_ptr<PulseConnection> connection_;
    std::unique_ptr<Player> player_;
    std::mutex mutex_; // orders the callers; taken before the connection's lock
    std::condition_variable newerTone_;
    unsigned long long tone_ = 0; // which tone is the current one
    std::optional<Clock::time_point> lastFailure_; // of opening the stream
};

} // namespace platform
