#include "platform/audio/AudioOutput.h"

#include <algorithm>

namespace platform {

namespace {

// Room for a file player's lead; what waits is handed on at every wake-up of the audio thread,
// so little more ever waits here.
constexpr std::size_t queueFrames = 4096;
constexpr std::size_t framesPerMs = sampleRate / 1000;
// A backlog smaller than this is left alone: the server's figure wavers by about as much.
constexpr std::size_t slackFrames = 2 * framesPerMs;
// Long enough to see the delay at its low point between blocks, short enough that a backlog goes
// well within a second.
constexpr auto window = std::chrono::milliseconds(250);

// Each dropout adds 5 ms, up to a delay still fit for speech on the air; a minute without one
// tries 5 ms less.
constexpr DelayBound::Targets targets {.lowestFrames = outputMarginMs * framesPerMs,
    .stepFrames = 5 * framesPerMs,
    .highestFrames = (outputMarginMs + 5) * framesPerMs,
    .calm = std::chrono::minutes(1)};

DelayBound freshBound()
{
    return DelayBound(targets, slackFrames, window);
}

enum class Fade { In, Out };

void fade(std::span<Sample> frames, Fade direction)
{
    const std::size_t count = frames.size() / deviceChannels;
    for (std::size_t f = 0; f < count; ++f) {
        const double step = static_cast<double>(f + 1) / static_cast<double>(count + 1);
        const double gain = direction == Fade::In ? step : 1.0 - step;
        for (int c = 0; c < deviceChannels; ++c) {
            Sample& sample = frames[f * deviceChannels + static_cast<std::size_t>(c)];
            sample = saturate(sample * gain);
        }
    }
}

} // namespace

AudioOutput::AudioOutput() : queue_(queueFrames), bound_(freshBound()) { }

AudioOutput::~AudioOutput()
{
    connectInput(nullptr);
    close();
}

void AudioOutput::open()
{
    if (isOpen())
        return;
    wasOpened_ = false;
    openStream(DeviceChoice::NamedOrDefault);
    wasOpened_ = true;
}

void AudioOutput::reopen()
{
    if (wasOpened_ && !isOpen())
        openStream(onNamedDevice_ ? DeviceChoice::NamedOnly : DeviceChoice::NamedOrDefault);
}

void AudioOutput::openStream(DeviceChoice choice)
{
    playing_.store(false, std::memory_order_release);
    stream_.reset(); // one the server dropped
    // No stream reads now, so this thread may reset the reader's side.
    queue_.discard();
    bound_ = freshBound();
    stream_ = AudioBackends::get().openPlayback(deviceName_, *this, choice);
    onNamedDevice_ = !stream_->followsDefault();
    playing_.store(true, std::memory_order_release);
}

void AudioOutput::close()
{
    playing_.store(false, std::memory_order_release);
    stream_.reset();
    wasOpened_ = false;
}

void AudioOutput::inputChanged()
{
    leadFrames_.store(input() ? input()->leadFrames() : 0, std::memory_order_relaxed);
    blockFrames_.store(
        input() ? input()->blockFrames() : captureBlockFrames, std::memory_order_relaxed);
}

void AudioOutput::receive(const AudioBlock& block)
{
    if (playing_.load(std::memory_order_acquire))
        queue_.write(block);
}

HandOver AudioOutput::take(std::span<Sample> out, std::optional<std::ptrdiff_t> heldFrames)
{
    const std::size_t waiting = std::min(queue_.queued(), out.size() / deviceChannels);
    const DelayBound::Source source {.blockFrames = blockFrames_.load(std::memory_order_relaxed),
        .leadFrames = leadFrames_.load(std::memory_order_relaxed)};
    const DelayBound::Plan plan
        = bound_.plan(heldFrames, waiting, source, DelayBound::Clock::now());
    if (plan.restartAheadFrames) {
        // After silence the audio starts as it is; after a cut it fades in.
        const bool cut = plan.dropFrames > 0 || (heldFrames && *heldFrames > 0);
        return {takeAfterCut(out, waiting, plan.dropFrames, cut), plan.restartAheadFrames};
    }
    if (plan.dropFrames > 0)
        return {takeAcrossCut(out, waiting, plan.dropFrames), std::nullopt};
    return {queue_.read(out.first(waiting * deviceChannels)), std::nullopt};
}

std::size_t AudioOutput::takeAfterCut(
    std::span<Sample> out, std::size_t waiting, std::size_t cutFrames, bool fadeIn)
{
    queue_.skip(cutFrames);
    const std::size_t frames = queue_.read(out.first((waiting - cutFrames) * deviceChannels));
    if (fadeIn)
        fade(out.first(std::min(frames, DelayBound::fadeFrames) * deviceChannels), Fade::In);
    return frames;
}

std::size_t AudioOutput::takeAcrossCut(
    std::span<Sample> out, std::size_t waiting, std::size_t cutFrames)
{
    const auto before = out.first(DelayBound::fadeFrames * deviceChannels);
    queue_.read(before);
    fade(before, Fade::Out);
    return DelayBound::fadeFrames
        + takeAfterCut(
            out.subspan(before.size()), waiting - DelayBound::fadeFrames, cutFrames, true);
}

} // namespace platform
