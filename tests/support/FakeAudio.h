#pragma once

#include "EventLog.h"
#include "platform/audio/AudioBackend.h"

#include <QSet>
#include <vector>

// A sound server in memory. A device the fake does not list is the default one, which the
// fake calls "Default". Logs "capture start <name>", "capture stop <name>", "output open <name>"
// and "output close <name>" with the name as the component gave it ("Default" for an empty one).
// Everything runs on the test's thread: feeding a capture delivers through the graph at once.
class FakeAudio final : public platform::AudioBackend {
public:
    explicit FakeAudio(EventLog& log) : log_(log) { }

    void setCaptureDevices(const QStringList& devices) { captureDevices_ = devices; }
    void setOutputDevices(const QStringList& devices) { outputDevices_ = devices; }
    // Opening this device ("Default": the default one) raises from now on.
    void failToOpen(const QString& device) { failing_.insert(device); }
    // Whether asking for the device lists raises, as when the server has gone.
    void failToList(bool failing) { listFailing_ = failing; }
    // Drops every open stream as a restarting server does: they stay until their owners close
    // them, but no longer run and report that they are not alive.
    void dropStreams();

    // Delivers interleaved samples to every running capture of the device.
    void feed(const QString& device, std::span<const platform::Sample> samples, int channels = 2);
    // What the device plays next: `frames` stereo frames taken from its open outputs, mixed, the
    // rest silence.
    std::vector<platform::Sample> play(const QString& device, std::size_t frames);
    // Where the first open output of the device places up to `frames` waiting frames, told that
    // the device holds `heldFrames` ahead of what it plays.
    platform::HandOver handOver(
        const QString& device, std::size_t frames, std::ptrdiff_t heldFrames);

    // Whether a live stream captures from (plays to) the device.
    bool capturing(const QString& device) const;
    bool playing(const QString& device) const;

    QStringList captureDevices() override { return listed(captureDevices_); }
    QStringList outputDevices() override { return listed(outputDevices_); }
    std::unique_ptr<platform::AudioStream> openCapture(const QString& deviceName,
        platform::CaptureReceiver& receiver, platform::DeviceChoice choice, int blockMs) override;
    std::unique_ptr<platform::AudioStream> openPlayback(const QString& deviceName,
        platform::PlaybackFeeder& feeder, platform::DeviceChoice choice) override;

private:
    class Stream;
    friend class Stream;

    // A device list as the server answers it: each name once, or an error.
    QStringList listed(QStringList devices) const;
    // The device a name opens, after checking that it may be opened.
    QString openDevice(
        const QString& name, const QStringList& devices, platform::DeviceChoice choice);

    EventLog& log_;
    QStringList captureDevices_;
    QStringList outputDevices_;
    QSet<QString> failing_;
    bool listFailing_ = false;
    std::vector<Stream*> streams_;
};
