#pragma once

#include "platform/Installed.h"
#include "platform/audio/AudioBlock.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// Receives what a capture stream records, on the backend's audio thread.
class CaptureReceiver {
public:
    virtual ~CaptureReceiver() = default;
    virtual void captured(const AudioBlock& block) = 0;
};

// Supplies what a playback stream plays, on the backend's audio thread. `out` holds
// interleaved stereo samples and must be filled completely (with silence when nothing waits).
class PlaybackFeeder {
public:
    virtual ~PlaybackFeeder() = default;
    virtual void fill(std::span<Sample> out) = 0;
};

// An open device stream, 44100 Hz stereo. Destroying it closes the device; no callback runs
// after the destructor has returned.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // False once the server has dropped the stream (it restarted, or the device went away);
    // such a stream never runs again and is to be replaced.
    virtual bool alive() const = 0;
};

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

    // Open a device and start the stream; raise Error when that fails.
    virtual std::unique_ptr<AudioStream> openCapture(
        const QString& deviceName, CaptureReceiver& receiver)
        = 0;
    virtual std::unique_ptr<AudioStream> openPlayback(
        const QString& deviceName, PlaybackFeeder& feeder)
        = 0;
};

using AudioBackends = Installed<AudioBackend>;

} // namespace platform
