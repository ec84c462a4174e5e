// Microphone to radio latency through a private PulseAudio daemon. Clicks played into a null
// sink reach the microphone chain through that sink's monitor; the chain plays into "Vexolan
// Radio". Our own captures of both monitors, and a tap at the chain's end, time every click.
// A monitor hands a block over as its sink plays it, so the figure starts when the chain's
// capture receives the click: a sound card's capture period (10 ms here) comes on top.
#include "ImpulseRecorder.h"
#include "PrivatePulse.h"
#include "Recorder.h" // waitUntil
#include "platform/audio/Amplifier.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Compressor.h"
#include "platform/audio/DcRemover.h"
#include "platform/audio/PulseAudioBackend.h"
#include "platform/ui/Error.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using namespace platform;
using Milliseconds = std::chrono::duration<double, std::milli>;

const QString micFeed = QStringLiteral("Vexolan MicFeed");
constexpr int impulseCount = 20;
constexpr int impulseSpacingMs = 300; // longer than any delay we expect, so pairs stay apart
constexpr Sample clickLevel = 20000;
constexpr Sample detectionLevel = 10000;

// The microphone chain as the main window wires it, filters and compressor disabled, unit gain.
struct MicrophoneChain {
    AudioCapture capture;
    DcRemover dcRemover;
    LowPass lowPass;
    HighPass highPass;
    Compressor compressor;
    Amplifier amplifier;
    AudioOutput radio;

    MicrophoneChain(const QString& microphone, const QString& radioOutput)
    {
        capture.setDeviceName(microphone);
        radio.setDeviceName(radioOutput);
        dcRemover.connectInput(&capture);
        lowPass.connectInput(&dcRemover);
        highPass.connectInput(&lowPass);
        compressor.connectInput(&highPass);
        amplifier.connectInput(&compressor);
        radio.connectInput(&amplifier);
    }
    void start()
    {
        capture.start();
        radio.open();
    }
};

// A capture of a device with its own recorder.
struct Tap {
    AudioCapture capture;
    ImpulseRecorder recorder {detectionLevel};

    explicit Tap(const QString& device)
    {
        capture.setDeviceName(device);
        recorder.connectInput(&capture);
    }
};

QByteArray clicks()
{
    constexpr int framesPerMs = sampleRate / 1000;
    constexpr int clickFrames = 3;
    const int totalMs = (impulseCount + 2) * impulseSpacingMs;
    QByteArray samples(totalMs * framesPerMs * deviceChannels * int(sizeof(Sample)), '\0');
    auto* frames = reinterpret_cast<Sample*>(samples.data());
    for (int click = 1; click <= impulseCount; ++click) {
        const int first = click * impulseSpacingMs * framesPerMs;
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

Milliseconds median(std::vector<Milliseconds> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void report(const char* stretch, const std::vector<Milliseconds>& values)
{
    if (values.empty()) {
        std::printf("%s: no impulse arrived\n", stretch);
        return;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%s: median %.1f ms over %zu impulses (min %.1f, max %.1f)\n", stretch,
        median(values).count(), values.size(), low->count(), high->count());
}

struct Recordings {
    std::vector<ImpulseRecorder::Nanoseconds> microphone, chainEnd, radio;
};

std::optional<Recordings> recordClicks(PrivatePulse& pulse)
{
    Tap microphoneTap(PrivatePulse::monitorOf(micFeed));
    Tap radioTap(PrivatePulse::monitorOf(PrivatePulse::radio));
    MicrophoneChain chain(PrivatePulse::monitorOf(micFeed), PrivatePulse::radio);
    ImpulseRecorder chainEnd(detectionLevel);
    chainEnd.connectInput(&chain.amplifier);

    microphoneTap.capture.start();
    radioTap.capture.start();
    chain.start();
    constexpr std::size_t steadyBlocks = 20;
    if (!waitUntil(
            [&] {
                return microphoneTap.recorder.blocksSeen() >= steadyBlocks
                    && radioTap.recorder.blocksSeen() >= steadyBlocks
                    && chainEnd.blocksSeen() >= steadyBlocks;
            },
            5000)) {
        std::fprintf(stderr, "the streams did not start\n");
        return std::nullopt;
    }
    pulse.play(QStringLiteral("micfeed"), clicks());
    if (!pulse.waitForPlayers()
        || !waitUntil([&] { return radioTap.recorder.impulsesSeen() >= impulseCount; }, 2000))
        std::fprintf(stderr, "not every click came through\n");
    chain.capture.stop();
    microphoneTap.capture.stop();
    radioTap.capture.stop();
    return Recordings {microphoneTap.recorder.impulseTimes(), chainEnd.impulseTimes(),
        radioTap.recorder.impulseTimes()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    PrivatePulse pulse;
    if (!pulse.failure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(pulse.failure()));
        return 1;
    }
    pulse.pactl({"load-module", "module-null-sink", "sink_name=micfeed",
        "sink_properties=\"device.description='" + micFeed + "'\""});
    PulseAudioBackend backend;
    AudioBackends::install(&backend);
    std::optional<Recordings> recordings;
    try {
        recordings = recordClicks(pulse);
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
    }
    AudioBackends::install(nullptr);
    if (!recordings)
        return 1;
    const auto endToEnd = delays(recordings->microphone, recordings->radio);
    report("microphone to radio", endToEnd);
    report("  processing", delays(recordings->microphone, recordings->chainEnd));
    report("  output queue and playback buffer", delays(recordings->chainEnd, recordings->radio));
    return endToEnd.size() == impulseCount ? 0 : 1;
}
