#include "platform/serial/ModemLineWatcher.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace platform {

namespace {

// Interrupts a waiter blocked in the driver; the handler only has to exist, without restart.
int wakeSignal()
{
    static const int signal = [] {
        struct sigaction action { };
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGRTMIN, &action, nullptr);
        return SIGRTMIN;
    }();
    return signal;
}

// A line came back to its level after an even number of changes.
bool pulsed(bool wasOn, bool isOn, int countBefore, int countNow)
{
    const unsigned rise = unsigned(countNow) - unsigned(countBefore); // the counters wrap
    return wasOn == isOn && rise > 0 && rise % 2 == 0;
}

} // namespace

ModemLineWatcher::ModemLineWatcher(
    int fd, ModemLines initial, std::function<void(ModemLines)> changed, std::function<void()> gone)
    : fd_(fd),
      lines_(initial),
      changed_(std::move(changed)),
      gone_(std::move(gone))
{
    modem::InputChangeCounts counts;
    if (modem::countInputChanges(fd_, counts) == 0) {
        counts_ = counts;
        waiting_ = true;
        wakeSignal();
        waiter_ = std::thread([this] { waitForChanges(); });
    }
    thread_ = std::thread([this] { run(); });
}

ModemLineWatcher::~ModemLineWatcher()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    stopWaiting();
}

// The signal may come just before the waiter blocks, so it is sent until the waiter is gone.
void ModemLineWatcher::stopWaiting()
{
    if (!waiter_.joinable())
        return;
    while (waiting_) {
        ::pthread_kill(waiter_.native_handle(), wakeSignal());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiter_.join();
}

// Where the driver cannot wait, or the port is gone, the polls go on alone.
void ModemLineWatcher::waitForChanges()
{
    for (;;) {
        const int error = modem::waitForInputChange(fd_);
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            if (error == EINTR)
                continue;
            changeSeen_ = true;
        }
        wake_.notify_all();
        if (error != 0)
            break;
    }
    waiting_ = false;
}

void ModemLineWatcher::run()
{
    while (sleepUntilNextPoll()) {
        if (!poll()) {
            // The port's closing reports the lines off, once.
            gone_();
            return;
        }
    }
}

bool ModemLineWatcher::sleepUntilNextPoll()
{
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, pollInterval, [this] { return stopping_ || changeSeen_; });
    changeSeen_ = false;
    return !stopping_;
}

// False once the lines can no longer be read: the device is gone.
bool ModemLineWatcher::poll()
{
    if (!counts_) {
        ModemLines now;
        if (modem::readInputs(fd_, now) != 0)
            return false;
        report(now, {});
        return true;
    }
    modem::InputChangeCounts before, after;
    ModemLines now;
    if (modem::countInputChanges(fd_, before) != 0 || modem::readInputs(fd_, now) != 0
        || modem::countInputChanges(fd_, after) != 0)
        return false;
    // A line changed while it was read: the next poll sees it settled.
    if (after != before)
        return true;
    report(now, pulsesSinceLastPoll(now, after));
    counts_ = after;
    return true;
}

ModemLines ModemLineWatcher::pulsesSinceLastPoll(
    ModemLines now, const modem::InputChangeCounts& counts) const
{
    return {.cts = pulsed(lines_.cts, now.cts, counts_->cts, counts.cts),
        .dsr = pulsed(lines_.dsr, now.dsr, counts_->dsr, counts.dsr)};
}

// A pulse is reported as the opposite level, then the current one.
void ModemLineWatcher::report(ModemLines now, ModemLines pulsed)
{
    const ModemLines beforePulse {.cts = now.cts != pulsed.cts, .dsr = now.dsr != pulsed.dsr};
    for (const ModemLines lines : {beforePulse, now}) {
        if (lines != lines_) {
            lines_ = lines;
            changed_(lines);
        }
    }
}

} // namespace platform
