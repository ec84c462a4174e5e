#pragma once

#include "platform/Installed.h"
#include "platform/audio/AudioBlock.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

// Timing the backend and the outputs agree on: a capture delivers a block every captureBlockMs
// unless its owner asks for longer ones; an output device is asked for outputDeviceLatencyMs,
// which it takes from the stream ahead of what it plays; an output keeps the newest frame it
// hands on at least a block of its source and outputMarginMs ahead of what its device plays:
// what the device takes ahead, and a margin for the audio thread being scheduled late. A device
// that still runs dry gets more (see AudioOutput). Less makes the server report the stream dry
// before each block, and the library then asks it for timing every few ms.
inline constexpr int captureBlockMs = 10;
inline constexpr std::size_t captureBlockFrames = captureBlockMs * sampleRate / 1000;
inline constexpr int outputDeviceLatencyMs = 10;
inline constexpr int outputMarginMs = outputDeviceLatencyMs + 5;

// Receives what a capture stream records, on the backend's audio thread.
class CaptureReceiver {
public:
    virtual ~CaptureReceiver() = default;
    virtual void captured(const AudioBlock& block) = 0;
};

// Where the frames of one hand-over go on the device's timeline.
struct HandOver {
    std::size_t frames = 0;
    // Set: the device drops what it holds and plays these frames this far ahead of what it
    // plays now. Unset: right after the frames handed on before.
    std::optional<std::size_t> restartAheadFrames;
};

// Supplies what an output stream plays, on the backend's audio thread. The stream hands on
// whatever waits as soon as it arrives rather than waiting for the device to ask, so that audio
// leaves with the block that brought it.
class PlaybackFeeder {
public:
    virtual ~PlaybackFeeder() = default;
    // How many stereo frames wait.
    virtual std::size_t waitingFrames() const = 0;
    // Moves waiting frames into `out` (interleaved stereo, at most its size). `heldFrames` is
    // what the device holds ahead of what it plays now: negative once it has played past the
    // last frame handed on, unset while the server's figure is not known.
    virtual HandOver take(std::span<Sample> out, std::optional<std::ptrdiff_t> heldFrames) = 0;
};

// An open device stream, 44100 Hz stereo. Destroying it closes the device; no callback runs
// after the destructor has returned.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // False once the server has dropped the stream (it restarted, or the device went away);
    // such a stream never runs again and is to be replaced.
    virtual bool alive() const = 0;
    // True when the stream is on the server's default device, because its name asked for it or
    // chose no device, and follows that default. A stream on a named device never moves.
    virtual bool followsDefault() const = 0;
};

// Whether a name that chooses no present device opens the default device or fails. A stream
// that lost its named device comes back only on that device.
enum class DeviceChoice { NamedOrDefault, NamedOnly };

// The sound server. Devices are named by the description the server shows; a name chooses
// its device as resolveDevice() says (DeviceName.h).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The devices of a direction by description, in the server's order, each description once
    // (only the first device of a description can be chosen by it); the capture list includes
    // the monitors of outputs where the server lists them. Raise Error when the server cannot
    // tell.
    virtual QStringList captureDevices() = 0;
    virtual QStringList outputDevices() = 0;

    // Open a device and start the stream; raise Error when that fails. A capture delivers a block
    // every `blockMs`.
    virtual std::unique_ptr<AudioStream> openCapture(
        const QString& deviceName, CaptureReceiver& receiver, DeviceChoice choice, int blockMs)
        = 0;
    virtual std::unique_ptr<AudioStream> openPlayback(
        const QString& deviceName, PlaybackFeeder& feeder, DeviceChoice choice)
        = 0;
};

using AudioBackends = Installed<AudioBackend>;

} // namespace platform
