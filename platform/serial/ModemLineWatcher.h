#pragma once

#include "platform/serial/SerialBackend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Watches CTS and DSR of an open tty on a thread of its own: it waits for changes in the
// driver, or polls when the driver cannot wait. `changed` runs on that thread.
class ModemLineWatcher {
public:
    static constexpr std::chrono::milliseconds pollInterval {20};

    ModemLineWatcher(int fd, ModemLines initial, std::function<void(ModemLines)> changed);
    // Returns once the thread has ended; no call of `changed` follows.
    ~ModemLineWatcher();

    ModemLineWatcher(const ModemLineWatcher&) = delete;
    ModemLineWatcher& operator=(const ModemLineWatcher&) = delete;

private:
    void run();
    bool waitForChange(bool& driverWaits);
    bool sleepUntilNextPoll();
    bool reportChange();
    void finish();

    const int fd_;
    ModemLines lines_;
    const std::function<void(ModemLines)> changed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false; // guarded by mutex_
    std::atomic<bool> stopping_ {false};
    std::thread thread_;
};

} // namespace platform
