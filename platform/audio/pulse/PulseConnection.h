#pragma once

#include <QString>
#include <pulse/pulseaudio.h>

namespace platform {

// One connection to the sound server with its own event thread (a threaded main loop).
// Every call into libpulse holds the loop's lock; stream callbacks run on the event thread
// with the lock held. Connects at first use and again after the server has gone away.
// Never used from the event thread itself. The lock may be taken again by its holder, but
// wait() releases one level only: never wait (connect, open a stream) under a nested lock.
class PulseConnection {
public:
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    class Lock {
    public:
        explicit Lock(PulseConnection& connection) : loop_(connection.loop_)
        {
            pa_threaded_mainloop_lock(loop_);
        }
        ~Lock() { pa_threaded_mainloop_unlock(loop_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    // The ready context, connecting when needed; raises Error when no server answers.
    // Call with the lock held.
    pa_context* context();

    // Waits for a signal() from the event thread; call with the lock held.
    void wait() { pa_threaded_mainloop_wait(loop_); }
    void signal() { pa_threaded_mainloop_signal(loop_, 0); }
    // Waits until an operation has ended and releases it. Call with the lock held.
    void finish(pa_operation* operation);
    // The server's text for the last failure.
    QString lastError() const;

private:
    void connect();
    void dropContext();

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
};

} // namespace platform
