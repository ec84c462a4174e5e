// Microphone to radio latency of the running program, over a minute of clicks. The built program
// runs on a private sound server (RunningStation) with its microphone on the monitor of a null
// sink; clicks played into that sink reach the microphone chain, which plays into "Vexolan Radio".
// Our own captures of both monitors time every click. A monitor hands a block over as its sink
// plays it, so the figure starts when the program's capture receives the click: a sound card's
// capture period comes on top. The clicks ride on a quiet continuous tone, whose dropouts on the
// radio tell audio the output lost.
#include "DropoutCounter.h"
#include "ImpulseRecorder.h"
#include "Recorder.h" // waitUntil
#include "RunningStation.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/PulseAudioBackend.h"
#include "platform/ui/Error.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace {

using namespace platform;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int runSeconds = 60;
constexpr int impulseSpacingMs = 300; // longer than any delay we expect, so pairs stay apart
constexpr int firstImpulseMs = 1000; // the figures leave out the first second
constexpr int impulseCount = (runSeconds * 1000 - firstImpulseMs) / impulseSpacingMs;
constexpr Sample clickLevel = 20000;
constexpr Sample detectionLevel = 10000;
constexpr double toneHz = 1000;
constexpr double toneLevel = 2000;
constexpr Sample toneQuietLevel = 100;

// A capture of a device with its own recorders.
struct Tap {
    AudioCapture capture;
    ImpulseRecorder recorder {detectionLevel};
    DropoutCounter dropouts {toneQuietLevel};

    explicit Tap(const QString& device)
    {
        capture.setDeviceName(device);
        recorder.connectInput(&capture);
        dropouts.connectInput(&capture);
    }
};

// The clicks over a tone that starts with the first second and lasts to the end.
QByteArray clicksOnTone()
{
    constexpr int framesPerMs = sampleRate / 1000;
    constexpr int clickFrames = 3;
    constexpr int totalMs = runSeconds * 1000 + impulseSpacingMs;
    QByteArray samples(totalMs * framesPerMs * deviceChannels * int(sizeof(Sample)), '\0');
    auto* frames = reinterpret_cast<Sample*>(samples.data());
    const std::size_t toneStart = std::size_t(firstImpulseMs / 2 * framesPerMs) * deviceChannels;
    for (std::size_t sample = toneStart; sample < samples.size() / sizeof(Sample); ++sample) {
        const auto frame = static_cast<double>(sample / deviceChannels);
        frames[sample] = static_cast<Sample>(
            toneLevel * std::sin(2 * std::numbers::pi * toneHz * frame / sampleRate));
    }
    for (int click = 0; click < impulseCount; ++click) {
        const int first = (firstImpulseMs + click * impulseSpacingMs) * framesPerMs;
        std::fill_n(frames + first * deviceChannels, clickFrames * deviceChannels, clickLevel);
    }
    return samples;
}

// Each impulse of `from` with the first impulse of `to` that follows it within the spacing.
std::vector<Milliseconds> delays(const std::vector<ImpulseRecorder::Nanoseconds>& from,
    const std::vector<ImpulseRecorder::Nanoseconds>& to)
{
    std::vector<Milliseconds> result;
    for (const auto sent : from) {
        const auto received = std::find_if(to.begin(), to.end(), [&](auto t) { return t >= sent; });
        if (received != to.end() && *received - sent < Milliseconds(impulseSpacingMs))
            result.emplace_back(*received - sent);
    }
    return result;
}

Milliseconds percentile(std::vector<Milliseconds> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

struct Recordings {
    std::vector<ImpulseRecorder::Nanoseconds> microphone, radio;
    std::size_t microphoneDropouts, radioDropouts;
};

std::optional<Recordings> recordClicks(PrivatePulse& pulse)
{
    Tap microphoneTap(PrivatePulse::monitorOf(RunningStation::micFeed));
    Tap radioTap(PrivatePulse::monitorOf(PrivatePulse::radio));
    microphoneTap.capture.start();
    radioTap.capture.start();
    constexpr std::size_t steadyBlocks = 20;
    if (!waitUntil(
            [&] {
                return microphoneTap.recorder.blocksSeen() >= steadyBlocks
                    && radioTap.recorder.blocksSeen() >= steadyBlocks;
            },
            5000)) {
        std::fprintf(stderr, "the streams did not start\n");
        return std::nullopt;
    }
    pulse.play(QStringLiteral("micfeed"), clicksOnTone());
    const auto allThrough = [&] {
        return microphoneTap.recorder.impulsesSeen() >= impulseCount
            && radioTap.recorder.impulsesSeen() >= impulseCount;
    };
    if (!waitUntil(allThrough, (runSeconds + 5) * 1000))
        std::fprintf(stderr,
            "not every click came through: %zu at the microphone, %zu on the radio\n",
            microphoneTap.recorder.impulsesSeen(), radioTap.recorder.impulsesSeen());
    microphoneTap.capture.stop();
    radioTap.capture.stop();
    return Recordings {microphoneTap.recorder.impulseTimes(), radioTap.recorder.impulseTimes(),
        microphoneTap.dropouts.dropouts(), radioTap.dropouts.dropouts()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RunningStation station({.monitor = false});
    if (!station.failure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(station.failure()));
        return 1;
    }
    PulseAudioBackend backend;
    AudioBackends::install(&backend);
    std::optional<Recordings> recordings;
    try {
        recordings = recordClicks(station.pulse());
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
    }
    AudioBackends::install(nullptr);
    if (!recordings)
        return 1;
    const auto values = delays(recordings->microphone, recordings->radio);
    if (values.empty()) {
        std::printf("no click came through\n");
        return 1;
    }
    std::printf("microphone to radio over %d s, %zu of %d clicks: median %.1f ms, 95th percentile "
                "%.1f ms, max %.1f ms (min %.1f ms)\n",
        runSeconds, values.size(), impulseCount, percentile(values, 0.5).count(),
        percentile(values, 0.95).count(), percentile(values, 1.0).count(),
        percentile(values, 0.0).count());
    std::printf("median of each ten seconds:");
    constexpr std::size_t perTenSeconds = 10000 / impulseSpacingMs;
    for (std::size_t first = 0; first < values.size(); first += perTenSeconds) {
        const auto last = std::min(values.size(), first + perTenSeconds);
        std::printf(" %.1f",
            percentile({values.begin() + long(first), values.begin() + long(last)}, 0.5).count());
    }
    std::printf(" ms\n");
    std::printf("dropouts of the tone under the clicks: %zu at the microphone, %zu on the radio\n",
        recordings->microphoneDropouts, recordings->radioDropouts);
    return values.size() == impulseCount ? 0 : 1;
}
