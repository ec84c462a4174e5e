#pragma once

#include "platform/audio/SampleRing.h"

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class AudioFileDecoder;
class TimerEngine;
class Worker;

// One playing of a message, away from the UI thread. A worker decodes the file into a queue of
// about a second; a pacer hands the queue to the sink at the clock's pace, a little ahead of the
// play position, in blocks of a fixed size and without allocating. When the decoder falls behind
// or the pacer is held up, the play position waits, so that the message arrives whole. Playing
// starts on construction and ends on destruction or stop(); the UI thread reads the counts.
class MessageStream {
public:
    // Receives interleaved stereo samples at 44100 Hz, on the pacer's thread.
    using Sink = std::function<void(std::span<const Sample> samples)>;

    static constexpr int tickMs = 10;
    // How far ahead of the play position the audio is handed over: well inside an output's
    // queue, so that nothing of the message is dropped there.
    static constexpr int leadMs = 60;

    MessageStream(std::unique_ptr<AudioFileDecoder> decoder, Sink sink);
    ~MessageStream();
    MessageStream(const MessageStream&) = delete;
    MessageStream& operator=(const MessageStream&) = delete;

    // Returns once neither thread runs; the counts stay as they were.
    void stop();

    qint64 framesHandedOver() const { return handedOver_.load(std::memory_order_acquire); }
    // The length of the file in frames once every frame is decoded; -1 before.
    qint64 totalFrames() const { return total_.load(std::memory_order_acquire); }
    qint64 positionFrames() const { return position_.load(std::memory_order_acquire); }
    // True once every frame has been handed over and played.
    bool ended() const { return ended_.load(std::memory_order_acquire); }

private:
    bool decodeBlock();
    void finishDecoding();
    void pace();
    void handOver(qint64 frames);

    std::unique_ptr<AudioFileDecoder> decoder_; // the worker's
    const Sink sink_;
    SampleRing queue_;
    std::vector<Sample> block_; // the pacer's
    const qint64 startedAtMs_;
    qint64 slipFrames_ = 0; // the pacer's
    std::atomic<qint64> handedOver_ {0};
    std::atomic<qint64> total_ {-1};
    std::atomic<qint64> position_ {0};
    std::atomic<bool> ended_ {false};
    // Last, so that they stop before anything they use goes.
    std::unique_ptr<Worker> decoding_;
    std::unique_ptr<TimerEngine> pacing_;
};

} // namespace platform
