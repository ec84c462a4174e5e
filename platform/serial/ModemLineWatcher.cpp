#include "platform/serial/ModemLineWatcher.h"

#include "platform/serial/ModemControl.h"

#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace platform {

namespace {

// Interrupts a thread blocked in the driver's wait for a line change.
int wakeSignal()
{
    return SIGRTMIN + 4;
}

void installWakeHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action { };
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: the blocked wait must return EINTR
        if (::sigaction(wakeSignal(), &action, nullptr) == -1)
            qWarning("serial line watcher: sigaction failed: %s", qPrintable(modem::reason(errno)));
    });
}

bool driverRefusesWait(int error)
{
    return error == ENOTTY || error == EINVAL;
}

} // namespace

ModemLineWatcher::ModemLineWatcher(
    int fd, ModemLines initial, std::function<void(ModemLines)> changed)
    : fd_(fd),
      lines_(initial),
      changed_(std::move(changed))
{
    installWakeHandler();
    thread_ = std::thread([this] { run(); });
}

ModemLineWatcher::~ModemLineWatcher()
{
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    // The signal may arrive just before the thread enters the driver's wait: repeat it.
    while (!finished_) {
        ::pthread_kill(thread_.native_handle(), wakeSignal());
        wake_.wait_for(lock, std::chrono::milliseconds(5));
    }
    lock.unlock();
    thread_.join();
}

void ModemLineWatcher::run()
{
    // Reading before each wait narrows the window in which a change goes unseen to the
    // moment between the read and the wait.
    bool driverWaits = true;
    while (!stopping_ && reportChange()) {
        if (!(driverWaits ? waitForChange(driverWaits) : sleepUntilNextPoll()))
            break;
    }
    finish();
}

bool ModemLineWatcher::waitForChange(bool& driverWaits)
{
    const int error = modem::waitForInputChange(fd_);
    if (error == 0 || error == EINTR)
        return true;
    if (driverRefusesWait(error)) {
        driverWaits = false;
        return true;
    }
    return false; // the device is gone
}

bool ModemLineWatcher::sleepUntilNextPoll()
{
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, pollInterval, [this] { return stopping_.load(); });
}

bool ModemLineWatcher::reportChange()
{
    ModemLines now;
    if (modem::readInputs(fd_, now) != 0)
        return false;
    if (now != lines_) {
        lines_ = now;
        changed_(now);
    }
    return true;
}

void ModemLineWatcher::finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    wake_.notify_all();
}

} // namespace platform
