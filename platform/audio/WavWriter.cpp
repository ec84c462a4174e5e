/*
 * Records its input pin into a WAV file without blocking the audio thread. receive() only copies
 * blocks into a SampleRing while recording_ is set; a jthread wakes every drainInterval, moves the
 * queued frames into the file in chunks, and commits about once per commitInterval. finish()
 * clears the flag, joins that thread, then drains the rest and commits on its own thread. Failures
 * on either thread reach the owner as failed(), emitted through postCall.
 */
#include "platform/audio/WavWriter.h"

#include "platform/PostCall.h"
#include "platform/audio/WavFile.h"
#include "platform/ui/Error.h"

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Several seconds: the disk may stall now and then (a flush to a slow USB stick).
constexpr std::size_t queueFrames = 1 << 18;
// Frames moved per read; drain() repeats reads until the ring is empty.
constexpr std::size_t chunkFrames = 8192;
constexpr auto drainInterval = 200ms;
constexpr auto commitInterval = 1s;

} // namespace

WavWriter::WavWriter(QObject* parent)
    : QObject(parent),
      queue_(queueFrames),
      chunk_(chunkFrames * deviceChannels)
{
}

WavWriter::~WavWriter()
{
    // Disconnecting first means no receive() is still running or to come while the file is
    // finished.
    connectInput(nullptr);
    finish();
}

void WavWriter::setEnabled(bool enabled)
{
    if (enabled && !file_)
        start();
    else if (!enabled && file_)
        finish();
}

void WavWriter::start()
{
    file_ = std::make_unique<WavFile>(fileName_);
    failedWriting_ = false;
    queue_.discard(); // no thread reads now
    // Set only once the file exists and the ring is empty; pairs with the acquire in receive().
    recording_.store(true, std::memory_order_release);
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

void WavWriter::finish()
{
    if (!file_)
        return;
    // The thread is joined before the last drain, so the ring keeps one reader at a time.
    recording_.store(false, std::memory_order_release);
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
    // After a write failure the file is left as append() ended it, with no further drain or
    // commit.
    if (!failedWriting_) {
        try {
            drain();
            file_->commit();
        } catch (const Error& error) {
            report(error.text());
        }
    }
    file_.reset();
}

void WavWriter::receive(const AudioBlock& block)
{
    if (recording_.load(std::memory_order_acquire))
        queue_.write(block);
}

void WavWriter::run(std::stop_token stop)
{
    auto committed = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(wakeMutex_);
            // The predicate is always false, so the wait ends only at drainInterval or on a stop
            // request.
            wake_.wait_for(lock, stop, drainInterval, [] { return false; });
        }
        if (stop.stop_requested())
            return;
        try {
            drain();
            // Checked after each drain: with 200 ms wakes a commit comes about every fifth wake.
            if (std::chrono::steady_clock::now() - committed >= commitInterval) {
                file_->commit();
                committed = std::chrono::steady_clock::now();
            }
        } catch (const Error& error) {
            // The thread ends here; receive() stops queueing and finish() will skip the final
            // drain.
            recording_.store(false, std::memory_order_release);
            failedWriting_ = true;
            report(error.text());
            return;
        }
    }
}

void WavWriter::drain()
{
    while (const std::size_t frames = queue_.read(chunk_))
        file_->append(std::span(chunk_).first(frames * deviceChannels));
}

void WavWriter::report(const QString& text)
{
    postCall(this, [this, text] { emit failed(text); });
}

} // namespace platform
