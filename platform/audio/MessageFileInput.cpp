/*
 * Opens a message file through its own non-blocking descriptor, refuses anything but a regular
 * file, and wraps the descriptor in an AVIO context whose read and seek callbacks use it. Between
 * limitOpening() and endOpening(), read() counts bytes against a budget and checks the thread's
 * CPU time against a deadline. Once either limit is passed, read() returns AVERROR_EXIT and sets
 * refused_, so overLimit() reports it until the limits end.
 */
#include "platform/audio/MessageFileInput.h"

#include "platform/audio/AudioFileError.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace platform {
namespace {

constexpr int bufferBytes = 32 * 1024;

// Counts only CPU time used by the calling thread, so time spent waiting or spent by other threads
// brings the deadline no nearer.
std::chrono::nanoseconds threadCpuTime()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

MessageFileInput::MessageFileInput(const QString& fileName)
{
    const auto cannotOpen = QStringLiteral("Cannot open the audio file");
    // Without O_NONBLOCK a FIFO would wait here for a writer that never comes.
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        failOnAudioFile(cannotOpen, fileName, systemReason(errno));
    struct stat status { };
    // The check reads the open descriptor itself, so it tests the very file that read() will use.
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        failOnAudioFile(cannotOpen, fileName, QStringLiteral("it is not a regular file"));
    }
    // The destructor frees context_->buffer rather than this pointer, because the context may
    // replace its buffer.
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferBytes));
    context_ = buffer ? avio_alloc_context(buffer, bufferBytes, 0, this, &read, nullptr, &seek)
                      : nullptr;
    if (!context_) {
        av_free(buffer);
        ::close(fd_);
        throw std::bad_alloc();
    }
}

MessageFileInput::~MessageFileInput()
{
    av_freep(&context_->buffer);
    avio_context_free(&context_);
    ::close(fd_);
}

void MessageFileInput::limitOpening(const Limits& limits)
{
    limited_ = true;
    refused_ = false;
    bytesLeft_ = limits.bytes;
    cpuDeadline_ = threadCpuTime() + limits.cpuTime;
}

bool MessageFileInput::overLimit() const
{
    return limited_ && (refused_ || threadCpuTime() > cpuDeadline_);
}

int MessageFileInput::read(void* self, uint8_t* buffer, int size)
{
    auto& input = *static_cast<MessageFileInput*>(self);
    if (input.limited_) {
        // A budget at zero or below refuses before anything is read; with 100 bytes left, a
        // request for 32768 bytes reads at most 100.
        if (input.bytesLeft_ <= 0 || input.overLimit()) {
            input.refused_ = true;
            return AVERROR_EXIT;
        }
        size = int(std::min<qint64>(size, input.bytesLeft_));
    }
    ssize_t got;
    do {
        got = ::read(input.fd_, buffer, std::size_t(size));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return AVERROR(errno);
    if (got == 0)
        return AVERROR_EOF;
    if (input.limited_)
        input.bytesLeft_ -= got;
    return int(got);
}

int64_t MessageFileInput::seek(void* self, int64_t offset, int whence)
{
    const int fd = static_cast<MessageFileInput*>(self)->fd_;
    if (whence & AVSEEK_SIZE) {
        struct stat status { };
        return ::fstat(fd, &status) == 0 ? int64_t(status.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is masked out so that lseek gets only the plain whence value.
    const off_t position = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : int64_t(position);
}

} // namespace platform
