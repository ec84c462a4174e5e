#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// A tty used as a switch: nothing is sent or read, so it is held at B0. The kernel raises RTS
// and DTR when a tty opens at any other rate, so every opening after the first is silent; the
// first one after the device appears cannot be. Opened exclusively, under a UUCP lock file,
// hanging up on close so that the lines drop even if the process dies.
class SwitchTty {
public:
    // A port name as listed ("ttyUSB0") or a full device path. Raises Error naming the port.
    explicit SwitchTty(const QString& name);
    ~SwitchTty();

    SwitchTty(const SwitchTty&) = delete;
    SwitchTty& operator=(const SwitchTty&) = delete;

    int fd() const { return fd_; }

private:
    void lock(const QString& path);
    void configure();
    [[noreturn]] void fail(int error);

    const QString name_;
    std::unique_ptr<QLockFile> lock_;
    int fd_ = -1;
};

} // namespace platform
