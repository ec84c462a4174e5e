#pragma once

#include "platform/audio/SanitizerSlowdown.h"
#include "platform/audio/pulse/PulseEventLoop.h"

#include <QString>
#include <chrono>
#include <functional>
#include <pulse/pulseaudio.h>
#include <vector>

namespace platform {

class PulseStream;

// One connection to the sound server with its own event thread.
// Every call into libpulse holds the loop's lock; stream callbacks run on the event thread
// with the lock held. Connects at first use and again after the server has gone away.
// Never used from the event thread itself. The lock may be taken again by its holder, but
// waiting releases one level only: never wait (connect, open a stream) under a nested lock.
// No wait outlasts the patience: a server that is stopped or hung is given up on in time.
class PulseConnection {
public:
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    class Lock {
    public:
        explicit Lock(PulseConnection& connection) : loop_(connection.loop_) { loop_.lock(); }
        ~Lock() { loop_.unlock(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        PulseEventLoop& loop_;
    };

    // The ready context, connecting when needed; raises Error when no server answers.
    // Call with the lock held.
    pa_context* context();

    // How long a wait for the server may take; 2 s unless set.
    std::chrono::milliseconds patience() const { return patience_; }
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    // Waits, one signal() from the event thread after another, until `settled` holds. False
    // when the patience ran out first. Call with the lock held.
    bool waitUntil(const std::function<bool()>& settled);
    void signal() { loop_.signal(); }
    // Waits until an operation has ended and releases it; false when the patience ran out and
    // the operation was cancelled. Call with the lock held.
    bool finish(pa_operation* operation);
    // The server's text for the last failure.
    QString lastError() const;

    // The output streams that every captured block is followed by: they hand on what waits.
    // Call with the lock held.
    void addOutput(PulseStream* stream) { outputs_.push_back(stream); }
    void removeOutput(PulseStream* stream) { std::erase(outputs_, stream); }
    void handOnToOutputs();

private:
    class Alarm;
    void connect();
    void dropContext();

    PulseEventLoop loop_;
    pa_context* context_ = nullptr;
    std::chrono::milliseconds patience_ {2000 * sanitizerSlowdown};
    std::vector<PulseStream*> outputs_; // under the lock
};

// Why a call failed when the server stopped answering.
QString notAnswering();

} // namespace platform
