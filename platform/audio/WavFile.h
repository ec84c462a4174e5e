#pragma once

#include "platform/audio/AudioBlock.h"

#include <QString>
#include <cstdint>
#include <span>

namespace platform {

// A RIFF WAVE file being written: PCM, two channels, 44100 Hz, 16 bits, little-endian, with the
// 18-byte format structure. It holds whole frames only. The sizes in its header are those of
// the last commit(), so the file is always a complete one, of the frames committed.
class WavFile {
public:
    // "RIFF" chunk head, "WAVE", "fmt " chunk of 18 bytes, "data" chunk head.
    static constexpr int headerBytes = 12 + 8 + 18 + 8;
    static constexpr int frameBytes = deviceChannels * int(sizeof(Sample));
    // The data a 32-bit RIFF size can count, in whole frames: about 6 h 45 min.
    static constexpr std::uint32_t maxDataBytes
        = (UINT32_MAX - (headerBytes - 8)) / frameBytes * frameBytes;

    // Creates the file, replacing one of that name, as an empty recording. Raises Error naming
    // the file when it cannot be created.
    explicit WavFile(const QString& fileName);
    // Closes the file, leaving its header as the last commit() wrote it.
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    // Appends interleaved stereo frames. Raises Error when they cannot all be written (a full
    // disk, the largest size reached); the file then ends after the last whole frame written,
    // and its header counts every frame in it.
    void append(std::span<const Sample> frames);
    // Writes the sizes of every frame appended into the header and flushes the file to the
    // disk, so that a crash from now on leaves at least these frames. Raises Error.
    void commit();

    std::uint32_t dataBytes() const { return dataBytes_; }
    const QString& fileName() const { return fileName_; }

private:
    void writeSizesAt(std::uint32_t dataBytes);
    // Drops a partly written frame and writes the sizes of what is left; best effort, on a
    // failing disk.
    void endAtWholeFrame();
    [[noreturn]] void fail(int error) const;

    QString fileName_;
    int fd_ = -1;
    std::uint32_t dataBytes_ = 0; // whole frames written
};

} // namespace platform
