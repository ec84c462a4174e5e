/*
 * Acts as an in-memory sound server for tests. openCapture and openPlayback resolve the requested
 * name against the device lists the test set. They throw for an unlisted name under
 * DeviceChoice::NamedOnly or for a device marked failing, otherwise log an event and return a
 * Stream. Each Stream enters streams_ when constructed and leaves it, logging its close event,
 * when destroyed. feed, play, handOver, capturing and playing act only on live streams whose
 * resolved device matches. dropStreams marks streams not alive without removing them.
 */
#include "FakeAudio.h"

#include "platform/audio/DeviceName.h"
#include "platform/ui/Error.h"

#include <algorithm>

using namespace platform;

// One open device; logs its close event when it ends.
class FakeAudio::Stream final : public AudioStream {
public:
    // Keeps the resolved device for matching. The close event, built by the caller, carries the
    // name as the component asked for it.
    Stream(FakeAudio& owner, QString closeEvent, QString device, CaptureReceiver* receiver,
        PlaybackFeeder* feeder)
        : device(std::move(device)),
          receiver(receiver),
          feeder(feeder),
          owner_(owner),
          closeEvent_(std::move(closeEvent))
    {
        // Registering here and removing in the destructor keep streams_ equal to the existing
        // Stream objects. The owner must outlive every stream, because the destructor uses owner_.
        owner_.streams_.push_back(this);
    }
    ~Stream() override
    {
        std::erase(owner_.streams_, this);
        owner_.log_.add(closeEvent_);
    }

    // Liveness changes only through dropStreams.
    bool alive() const override { return !dropped; }
    // True when the name resolved to the fallback "Default" device.
    bool followsDefault() const override { return device == QLatin1String("Default"); }

    const QString device;
    CaptureReceiver* const receiver;
    PlaybackFeeder* const feeder;
    bool dropped = false;

private:
    FakeAudio& owner_;
    const QString closeEvent_;
};

// Takes the list by value so removing duplicates leaves the stored list alone. For example, {"A",
// "B", "A"} answers {"A", "B"}. Throws instead when failToList(true) is in effect.
QStringList FakeAudio::listed(QStringList devices) const
{
    if (listFailing_)
        throw Error(QStringLiteral("The sound server cannot list its devices: the sound server "
                                   "does not answer"));
    devices.removeDuplicates();
    return devices;
}

QString FakeAudio::openDevice(const QString& name, const QStringList& devices, DeviceChoice choice)
{
    // Without a match, only NamedOnly with a name that is not a default name throws. In every
    // other case an unmatched name opens "Default".
    const auto index = resolveDevice(name, devices);
    if (!index && choice == DeviceChoice::NamedOnly && !isDefaultDeviceName(name))
        throw Error(deviceOpenError(name, QStringLiteral("the device is not there")));
    const QString device = index ? devices[*index] : QStringLiteral("Default");
    // failing_ is checked against the resolved device, so failToOpen("Default") also fails every
    // unlisted name.
    if (failing_.contains(device))
        throw Error(deviceOpenError(name, QStringLiteral("the device is not available")));
    return device;
}

std::unique_ptr<AudioStream> FakeAudio::openCapture(
    const QString& deviceName, CaptureReceiver& receiver, DeviceChoice choice, int)
{
    // openDevice throws before anything is logged, so a failed open leaves no event.
    const QString device = openDevice(deviceName, captureDevices_, choice);
    log_.add(QStringLiteral("capture start ") + deviceLabel(deviceName));
    return std::make_unique<Stream>(*this,
        QStringLiteral("capture stop ") + deviceLabel(deviceName), device, &receiver, nullptr);
}

std::unique_ptr<AudioStream> FakeAudio::openPlayback(
    const QString& deviceName, PlaybackFeeder& feeder, DeviceChoice choice)
{
    const QString device = openDevice(deviceName, outputDevices_, choice);
    log_.add(QStringLiteral("output open ") + deviceLabel(deviceName));
    return std::make_unique<Stream>(
        *this, QStringLiteral("output close ") + deviceLabel(deviceName), device, nullptr, &feeder);
}

void FakeAudio::feed(const QString& device, std::span<const Sample> samples, int channels)
{
    // A copy: a receiver may stop its own capture while the block passes.
    const std::vector<Stream*> streams = streams_;
    for (Stream* stream : streams) {
        // Matches on the resolved device, so samples fed to "Default" also reach captures opened
        // with an unlisted name.
        if (stream->alive() && stream->receiver && stream->device == device)
            stream->receiver->captured({samples, channels});
    }
}

std::vector<Sample> FakeAudio::play(const QString& device, std::size_t frames)
{
    // Holds frames * deviceChannels samples, zeroed, so a device with no matching feeder plays
    // silence.
    std::vector<Sample> mix(frames * deviceChannels, 0);
    std::vector<Sample> part(mix.size());
    for (Stream* stream : streams_) {
        if (!stream->alive() || !stream->feeder || stream->device != device)
            continue;
        // Clears the scratch buffer for each feeder, so one that writes fewer samples contributes
        // zeros rather than the previous feeder's data.
        std::fill(part.begin(), part.end(), 0);
        stream->feeder->take(part, std::nullopt); // the fake device plays at once
        for (std::size_t i = 0; i < mix.size(); ++i)
            mix[i] = saturate(static_cast<double>(mix[i]) + part[i]);
    }
    return mix;
}

// Only the first live matching feeder is asked. With none, a default HandOver comes back. out
// serves only as the buffer take fills.
HandOver FakeAudio::handOver(const QString& device, std::size_t frames, std::ptrdiff_t heldFrames)
{
    std::vector<Sample> out(frames * deviceChannels);
    for (Stream* stream : streams_) {
        if (stream->alive() && stream->feeder && stream->device == device)
            return stream->feeder->take(out, heldFrames);
    }
    return {};
}

bool FakeAudio::capturing(const QString& device) const
{
    // A dropped stream counts as not capturing even though it is still in streams_.
    return std::any_of(streams_.begin(), streams_.end(),
        [&](const Stream* s) { return s->alive() && s->receiver && s->device == device; });
}

bool FakeAudio::playing(const QString& device) const
{
    return std::any_of(streams_.begin(), streams_.end(),
        [&](const Stream* s) { return s->alive() && s->feeder && s->device == device; });
}

// Only flags the streams. They stay in streams_ until their owners destroy them, and each still
// logs its close event then.
void FakeAudio::dropStreams()
{
    for (Stream* stream : streams_)
        stream->dropped = true;
}
