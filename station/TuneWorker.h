#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {
class Worker;
}

// The tuning carrier, a tone of fifty minutes, sounded on a thread of its own so that the
// UI thread is never held by it. Only the tone runs there: the keying stays with the caller.
class TuneWorker {
public:
    TuneWorker();
    // Cuts a carrier still sounding, so that the thread can end.
    ~TuneWorker();
    TuneWorker(const TuneWorker&) = delete;
    TuneWorker& operator=(const TuneWorker&) = delete;

    // Returns at once; the carrier starts on the worker.
    void startCarrier();
    // The 0 ms tone, which silences any tone. Returns once no carrier sounds, and none that
    // was asked for earlier can start any more.
    void cutCarrier();
    // The worker is inside the carrier's tone.
    bool sounding() const;

    static constexpr int carrierHz = 1000;
    static constexpr int carrierMs = 50 * 60 * 1000;

private:
    void endCarrier(bool zeroToneAlways);
    // The worker's step: sounds the carrier asked for, if it is still wanted.
    bool run();

    mutable std::mutex mutex_;
    std::condition_variable carrierEnded_;
    bool pending_ = false; // a start the worker has not taken yet, with no cut since
    bool sounding_ = false;
    std::unique_ptr<platform::Worker> worker_; // last: its thread ends before the rest goes
};
