#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace platform {

// Decodes an audio file block by block into interleaved signed 16-bit samples at 44100 Hz.
// Mono stays mono; two or more channels come out as stereo (more are mixed down).
// Nothing is decoded before it is asked for, so opening a long file is as quick as a short one.
class AudioFileDecoder {
public:
    static constexpr int sampleRate = 44100;

    // Opens the file and decodes its first frame, within limits of bytes read and time however
    // the file lies. Raises Error naming the file when it is no regular file, cannot be opened
    // within the limits, has no audio stream, its audio is not 8 to 192 kHz with 1 to 8
    // channels, or cannot be decoded.
    explicit AudioFileDecoder(const QString& fileName);
    ~AudioFileDecoder();
    AudioFileDecoder(const AudioFileDecoder&) = delete;
    AudioFileDecoder& operator=(const AudioFileDecoder&) = delete;

    int channels() const;
    // The container's estimate of the length, 0 when it gives none. It can be far off, for
    // a variable-bit-rate MP3 without a header for instance: only the decoded frames count.
    qint64 estimatedDurationMs() const;

    // The next frames, interleaved, at most maxFrames of them; fewer only at the end of the
    // stream. A damaged packet is skipped; a stream that cannot be decoded further, or changes
    // to a format no message has, just ends.
    std::vector<qint16> decode(qint64 maxFrames);
    // True once every frame has been handed out; may decode ahead to find out.
    bool atEnd();
    // Frames handed out by decode() so far; at the end, the exact length of the file.
    qint64 framesDecoded() const { return framesDecoded_; }

    // The length of a frame count in ms, rounded up so that any audio lasts at least 1 ms.
    static qint64 framesToMs(qint64 frames);

private:
    class Stream;
    std::unique_ptr<Stream> stream_;
    qint64 framesDecoded_ = 0;
};

} // namespace platform
