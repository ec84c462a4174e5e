/*
 * Writes a WAV recording through a raw file descriptor. The constructor truncates the file and
 * writes a header whose data size is zero; append() writes samples in little-endian order and
 * counts only whole frames; commit() patches the two size fields with pwrite and flushes with
 * fdatasync. On a failed write the file is cut back to its last whole frame and the sizes patched
 * before the Error is raised. Every failure raises Error with the file's name and the system's
 * message.
 */
#include "platform/audio/WavFile.h"

#include "platform/ui/Error.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr off_t riffSizeOffset = 4;
// The header is 46 bytes, so the RIFF size of an empty file is 38 and the data size sits at offset
// 42.
constexpr off_t dataSizeOffset = WavFile::headerBytes - 4;

void putLe16(char*& at, std::uint16_t value)
{
    qToLittleEndian(value, at);
    at += 2;
}

void putLe32(char*& at, std::uint32_t value)
{
    qToLittleEndian(value, at);
    at += 4;
}

void putTag(char*& at, const char (&tag)[5])
{
    at = std::copy_n(tag, 4, at);
}

std::array<char, WavFile::headerBytes> emptyHeader()
{
    std::array<char, WavFile::headerBytes> header {};
    char* at = header.data();
    putTag(at, "RIFF");
    putLe32(at, WavFile::headerBytes - 8);
    putTag(at, "WAVE");
    putTag(at, "fmt ");
    // Size of the format chunk after its head, matching the 18 bytes counted in headerBytes.
    putLe32(at, 18);
    putLe16(at, 1); // PCM
    putLe16(at, deviceChannels);
    putLe32(at, sampleRate);
    // Byte rate, then block alignment: both follow from frameBytes, two channels of one Sample
    // each.
    putLe32(at, sampleRate * WavFile::frameBytes);
    putLe16(at, WavFile::frameBytes);
    putLe16(at, 16);
    putLe16(at, 0); // no extra format bytes
    putTag(at, "data");
    putLe32(at, 0);
    return header;
}

bool writeLe32At(int fd, off_t offset, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    // pwrite leaves the file offset alone, so later appends still go to the end.
    return pwrite(fd, bytes, sizeof bytes, offset) == ssize_t(sizeof bytes);
}

struct WriteResult {
    std::size_t written = 0;
    int error = 0; // errno of the failure, 0 when everything was written
};

// Loops over partial writes and retries on EINTR; a write of zero bytes counts as a full disk
// (ENOSPC).
WriteResult writeAll(int fd, const char* bytes, std::size_t count)
{
    WriteResult result;
    while (result.written < count) {
        const ssize_t n = write(fd, bytes + result.written, count - result.written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            result.error = n < 0 ? errno : ENOSPC;
            break;
        }
        result.written += std::size_t(n);
    }
    return result;
}

} // namespace

WavFile::WavFile(const QString& fileName) : fileName_(fileName)
{
    fd_ = ::open(
        QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        fail(errno);
    const auto header = emptyHeader();
    if (const int error = writeAll(fd_, header.data(), header.size()).error) {
        ::close(fd_);
        fail(error);
    }
}

WavFile::~WavFile()
{
    ::close(fd_);
}

void WavFile::append(std::span<const Sample> frames)
{
    // dataBytes_ and maxDataBytes are both whole frames, so the room is too.
    const std::size_t room = maxDataBytes - dataBytes_;
    const std::size_t bytes = std::min(frames.size_bytes(), room);
    WriteResult result;
    if constexpr (std::endian::native == std::endian::little) {
        result = writeAll(fd_, reinterpret_cast<const char*>(frames.data()), bytes);
    } else {
        // On a big-endian host the samples are swapped into a copy, leaving the caller's span
        // untouched.
        std::vector<Sample> little(bytes / sizeof(Sample));
        qToLittleEndian<Sample>(frames.data(), qsizetype(little.size()), little.data());
        result = writeAll(fd_, reinterpret_cast<const char*>(little.data()), bytes);
    }
    // A partial frame is not counted: if frameBytes is 4 and 10 bytes were written, 8 count and
    // the other 2 are cut off by endAtWholeFrame().
    dataBytes_ += std::uint32_t(result.written / frameBytes * frameBytes);
    if (result.error) {
        endAtWholeFrame();
        fail(result.error);
    }
    // At the size limit the frames that fit are committed first, so the file stays complete before
    // the caller hears of it.
    if (bytes < frames.size_bytes()) {
        commit();
        throw Error(QStringLiteral("The recording \"%1\" has reached the largest size a WAV "
                                   "file can hold.")
                        .arg(fileName_));
    }
}

void WavFile::commit()
{
    writeSizesAt(dataBytes_);
    if (fdatasync(fd_) != 0)
        fail(errno);
}

void WavFile::writeSizesAt(std::uint32_t dataBytes)
{
    if (!writeLe32At(fd_, riffSizeOffset, headerBytes - 8 + dataBytes)
        || !writeLe32At(fd_, dataSizeOffset, dataBytes))
        fail(errno);
}

void WavFile::endAtWholeFrame()
{
    // Truncation drops the partial frame's bytes and the seek puts the offset back at the new end;
    // if either fails, the header is left as it was.
    const off_t end = headerBytes + off_t(dataBytes_);
    if (ftruncate(fd_, end) != 0 || lseek(fd_, end, SEEK_SET) != end)
        return;
    try {
        writeSizesAt(dataBytes_);
    } catch (const Error&) {
        // The write's own failure is the one to report.
    }
}

void WavFile::fail(int error) const
{
    throw Error(QStringLiteral("Cannot write the recording \"%1\": %2")
                    .arg(fileName_, QString::fromLocal8Bit(strerror(error))));
}

} // namespace platform
