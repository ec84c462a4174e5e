#pragma once

#include "platform/serial/ModemControl.h"
#include "platform/serial/SerialBackend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// Watches CTS and DSR of an open tty on a thread of its own by reading them at every poll.
// Where the driver counts line changes, a pulse shorter than the poll interval is reported
// too, as a change and the change back, so that no change is lost between two polls; where it
// also wakes a waiter at each change, a second thread waits there and polls at once. When
// the lines can no longer be read, `gone` runs once and the watch ends. Both run on that thread.
class ModemLineWatcher {
public:
    static constexpr std::chrono::milliseconds pollInterval {20};

    ModemLineWatcher(int fd, ModemLines initial, std::function<void(ModemLines)> changed,
        std::function<void()> gone);
    // Returns once the thread has ended; no call of `changed` follows.
    ~ModemLineWatcher();

    ModemLineWatcher(const ModemLineWatcher&) = delete;
    ModemLineWatcher& operator=(const ModemLineWatcher&) = delete;

private:
    void run();
    void waitForChanges();
    void stopWaiting();
    bool sleepUntilNextPoll();
    bool poll();
    ModemLines pulsesSinceLastPoll(ModemLines now, const modem::InputChangeCounts& counts) const;
    void report(ModemLines now, ModemLines pulsed);

    const int fd_;
    ModemLines lines_;
    // Empty where the driver keeps no counts; then only the levels are compared.
    std::optional<modem::InputChangeCounts> counts_;
    const std::function<void(ModemLines)> changed_;
    const std::function<void()> gone_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false; // guarded by mutex_
    bool changeSeen_ = false; // guarded by mutex_
    std::atomic<bool> waiting_ = false;
    std::thread thread_;
    std::thread waiter_;
};

} // namespace platform
