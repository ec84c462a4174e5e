#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <poll.h>
#include <pulse/mainloop-api.h>
#include <thread>
#include <vector>

namespace platform {

// The event thread of a sound-server connection: libpulse's main-loop interface on ppoll(2), with
// a lock that the thread holds except while it waits. Callbacks run on the thread with the lock
// held; other threads call into libpulse only while they hold it.
//
// A change to the events made on the thread itself wakes nothing: the thread looks at its events
// again before it next waits. libpulse changes them several times for every audio block (every
// read and write re-arms the socket), and libpulse's own loop writes to a pipe for each change, a
// few system calls per block that cost more than the audio. A change made by another thread
// wakes the thread once, through an eventfd.
class PulseEventLoop {
public:
    PulseEventLoop(); // starts the thread
    ~PulseEventLoop(); // stops it, then frees the events left, as libpulse's own loops do
    PulseEventLoop(const PulseEventLoop&) = delete;
    PulseEventLoop& operator=(const PulseEventLoop&) = delete;

    pa_mainloop_api* api() { return &api_; }

    // The lock may be taken again by its holder.
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    // Releases one level of the lock until signal() is called (or spuriously), then takes it
    // again. Call with the lock held, from another thread.
    void wait() { signalled_.wait(mutex_); }
    void signal() { signalled_.notify_all(); }

private:
    struct Api;

    void run();
    void collectPolled();
    // The wait's limit: none, nothing (a deferred call is due) or until the next timer.
    const timespec* timeout(timespec& storage) const;
    void waitUnlocked(const timespec* limit);
    void dispatchIo();
    void dispatchTimers();
    void dispatchDeferred();
    void removeDead();
    void changed(); // by the calling thread, with the lock held
    void drainWakeUp();

    pa_mainloop_api api_;
    std::recursive_mutex mutex_;
    std::condition_variable_any signalled_;
    int wakeUp_;
    // Under the lock:
    bool wakeUpPending_ = false;
    bool stopping_ = false;
    bool someDead_ = false;
    std::vector<std::unique_ptr<pa_io_event>> io_;
    std::vector<std::unique_ptr<pa_time_event>> timers_;
    std::vector<std::unique_ptr<pa_defer_event>> deferred_;
    // Owned by the thread: what the current wait watches; the first entry is the wake-up.
    std::vector<pollfd> polled_;
    std::vector<pa_io_event*> polledIo_;
    std::thread thread_;
};

} // namespace platform
