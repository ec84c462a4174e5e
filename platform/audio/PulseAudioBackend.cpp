/*
 * Lists the sound server's capture sources and output sinks, and opens recording and playback
 * streams on them. A listing takes the connection's lock, starts the server's asynchronous list
 * call with collect() as its callback, and waits in finish() until the last callback signals the
 * connection; a server that does not answer, or answers with a failure, raises Error. An
 * operator's name is resolved against the devices' descriptions, turned into the server's own name
 * (empty for the default device) and handed, with the name as given, to PulseStream. Each capture
 * or playback open lists the devices again, so the lists are never cached.
 */
#include "platform/audio/PulseAudioBackend.h"

#include "platform/audio/DeviceName.h"
#include "platform/audio/pulse/PulseConnection.h"
#include "platform/audio/pulse/PulseStream.h"
#include "platform/ui/Error.h"

namespace platform {

namespace {

struct Device {
    QByteArray name; // the server's own name
    QString description; // the name the operator sees and chooses by
};

struct ListRequest {
    PulseConnection& connection;
    std::vector<Device>& devices;
    bool failed = false;
};

// The server calls this once per device with last 0, then once more with last set; a negative last
// marks the listing failed, and that final call wakes the waiter in listDevices().
template <class Info> void collect(pa_context*, const Info* info, int last, void* userdata)
{
    auto* request = static_cast<ListRequest*>(userdata);
    if (last) {
        request->failed = last < 0;
        request->connection.signal();
        return;
    }
    request->devices.push_back({QByteArray(info->name), QString::fromUtf8(info->description)});
}

template <class Info>
using ListFunction
    = pa_operation* (*)(pa_context*, void (*)(pa_context*, const Info*, int, void*), void*);

template <class Info>
std::vector<Device> listDevices(PulseConnection& connection, ListFunction<Info> list)
{
    std::vector<Device> devices;
    PulseConnection::Lock lock(connection);
    ListRequest request {connection, devices};
    // The request lives on this stack frame and the callback writes through it, so this function
    // must not return before finish() has waited the operation out.
    pa_operation* operation = list(connection.context(), &collect<Info>, &request);
    // A null operation marks the listing failed, but finish() still decides first whether the
    // server answered; only an answering server reaches the lastError() message below.
    if (!operation)
        request.failed = true;
    if (!connection.finish(operation))
        throw Error(
            QStringLiteral("The sound server cannot list its devices: %1").arg(notAnswering()));
    if (request.failed)
        throw Error(QStringLiteral("The sound server cannot list its devices: %1")
                        .arg(connection.lastError()));
    return devices;
}

QStringList descriptions(const std::vector<Device>& devices)
{
    QStringList names;
    for (const auto& device : devices)
        names.append(device.description);
    return names;
}

// Two cards of one model share a description; the name reaches only the first of them.
QStringList choices(const std::vector<Device>& devices)
{
    QStringList names = descriptions(devices);
    // Keeps each description's first occurrence in order: with "A", "B", "A" the choices are "A",
    // "B".
    names.removeDuplicates();
    return names;
}

// The server's name of the device a name chooses; empty for the default device.
QByteArray chosenDevice(
    const QString& name, const std::vector<Device>& devices, DeviceChoice choice)
{
    // descriptions() keeps the order of devices, so an index found among the descriptions also
    // indexes devices.
    const auto index = resolveDevice(name, descriptions(devices));
    if (index)
        return devices[static_cast<std::size_t>(*index)].name;
    // With any other choice, or for the default device's name, an unmatched name yields the empty
    // name, that is the server's default device.
    if (choice == DeviceChoice::NamedOnly && !isDefaultDeviceName(name))
        throw Error(deviceOpenError(name, QStringLiteral("the device is not there")));
    return QByteArray();
}

std::vector<Device> sources(PulseConnection& connection)
{
    return listDevices<pa_source_info>(connection, &pa_context_get_source_info_list);
}

std::vector<Device> sinks(PulseConnection& connection)
{
    return listDevices<pa_sink_info>(connection, &pa_context_get_sink_info_list);
}

} // namespace

PulseAudioBackend::PulseAudioBackend() : connection_(std::make_unique<PulseConnection>()) { }

PulseAudioBackend::~PulseAudioBackend() = default;

QStringList PulseAudioBackend::captureDevices()
{
    return choices(sources(*connection_));
}

QStringList PulseAudioBackend::outputDevices()
{
    return choices(sinks(*connection_));
}

std::unique_ptr<AudioStream> PulseAudioBackend::openCapture(
    const QString& deviceName, CaptureReceiver& receiver, DeviceChoice choice, int blockMs)
{
    // The device is looked up in a fresh list, so a device that appeared since captureDevices()
    // can still be opened.
    return PulseStream::record(*connection_,
        chosenDevice(deviceName, sources(*connection_), choice), deviceName, receiver, blockMs);
}

std::unique_ptr<AudioStream> PulseAudioBackend::openPlayback(
    const QString& deviceName, PlaybackFeeder& feeder, DeviceChoice choice)
{
    return PulseStream::output(
        *connection_, chosenDevice(deviceName, sinks(*connection_), choice), deviceName, feeder);
}

} // namespace platform
