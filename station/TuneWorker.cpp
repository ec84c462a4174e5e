#include "station/TuneWorker.h"

#include "platform/audio/ToneService.h"
#include "platform/ui/Clock.h"

#include <chrono>

namespace {

// A carrier that registered with the tone service just after a cut is cut again this soon.
constexpr std::chrono::milliseconds recutAfter {20};

} // namespace

TuneWorker::TuneWorker() : worker_(platform::Clocks::get().createWorker([this] { return run(); }))
{
}

TuneWorker::~TuneWorker()
{
    // No tone at all when nothing sounds: the program is ending.
    endCarrier(false);
}

void TuneWorker::startCarrier()
{
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    worker_->wake();
}

void TuneWorker::cutCarrier()
{
    endCarrier(true);
}

void TuneWorker::endCarrier(bool zeroToneAlways)
{
    std::unique_lock lock(mutex_);
    pending_ = false;
    if (!zeroToneAlways && !sounding_)
        return;
    // The worker may have taken its start just before: it then sounds a carrier that is newer
    // than this tone, and waits in it until a later cut.
    do {
        lock.unlock();
        platform::beep(carrierHz, 0);
        lock.lock();
    } while (!carrierEnded_.wait_for(lock, recutAfter, [this] { return !sounding_; }));
}

bool TuneWorker::sounding() const
{
    std::lock_guard lock(mutex_);
    return sounding_;
}

bool TuneWorker::run()
{
    {
        std::lock_guard lock(mutex_);
        if (!pending_)
            return false;
        pending_ = false;
        sounding_ = true;
    }
    platform::beep(carrierHz, carrierMs);
    {
        std::lock_guard lock(mutex_);
        sounding_ = false;
    }
    carrierEnded_.notify_all();
    return true;
}
