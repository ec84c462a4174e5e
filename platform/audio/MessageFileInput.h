#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

struct AVIOContext;

namespace platform {

// The bytes of a message file for the demuxer, read through our own descriptor so that only a
// regular file is ever read: a FIFO, a device or a directory named like a message is refused
// before anything blocks on it. While the file is being opened, reading is held to limits, so
// that no header, however it lies, can make the opening long.
class MessageFileInput {
public:
    // The time counts for the opening thread alone, so that a busy machine, or libraries paged
    // in from a busy disk, do not refuse a good file.
    struct Limits {
        qint64 bytes;
        std::chrono::milliseconds cpuTime;
    };

    // Raises Error naming the file when it cannot be opened or is not a regular file.
    explicit MessageFileInput(const QString& fileName);
    ~MessageFileInput();
    MessageFileInput(const MessageFileInput&) = delete;
    MessageFileInput& operator=(const MessageFileInput&) = delete;

    AVIOContext* context() const { return context_; }

    // From now on reads fail once a limit is passed, until endOpening(). Calling thread only.
    void limitOpening(const Limits& limits);
    void endOpening() { limited_ = false; }
    // True once a limit has been passed, while limited.
    bool overLimit() const;

private:
    static int read(void* self, uint8_t* buffer, int size);
    static int64_t seek(void* self, int64_t offset, int whence);

    int fd_ = -1;
    AVIOContext* context_ = nullptr;
    bool limited_ = false;
    bool refused_ = false;
    qint64 bytesLeft_ = 0;
    std::chrono::nanoseconds cpuDeadline_ {};
};

} // namespace platform
