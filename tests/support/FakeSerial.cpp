/*
 * Stands in for serial ports. open returns a FakeSerialDevice that logs "open" and "close" and
 * records itself in the backend's open_ map by name, so opening a name again fails as busy until
 * the first device is destroyed. Input line states live in inputs_ per name, independent of
 * whether the port is open, and each change reaches the open device's watcher. unplug removes the
 * port from the list and fires the device's lost callback.
 */
#include "FakeSerial.h"

#include <functional>

using platform::ModemLines;

class FakeSerialDevice final : public platform::SerialDevice {
public:
    FakeSerialDevice(FakeSerialBackend& backend, QString name)
        : backend_(backend),
          name_(std::move(name))
    {
        // Logged only once construction starts, so failed opens, which throw first, log nothing.
        backend_.log_.add(QStringLiteral("open %1").arg(name_));
        backend_.open_.insert(name_, this);
    }

    ~FakeSerialDevice() override
    {
        backend_.open_.remove(name_);
        backend_.log_.add(QStringLiteral("close %1").arg(name_));
    }

    void setRts(bool on) override { setLine("RTS", on); }
    void setDtr(bool on) override { setLine("DTR", on); }

    // Answers the stored inputs for the name, default ModemLines if never set, and keeps the
    // callback; a later call replaces it.
    ModemLines watchInputLines(std::function<void(ModemLines)> changed) override
    {
        changed_ = std::move(changed);
        return backend_.inputs_.value(name_);
    }

    void onLost(std::function<void()> lost) override { lost_ = std::move(lost); }

    // The callback is cleared before it runs, so a second unplug does not call it again.
    void unplugged()
    {
        if (lost_)
            std::exchange(lost_, {})();
    }

    bool watched() const { return bool(changed_); }

    void inputsChanged(ModemLines lines)
    {
        if (changed_)
            changed_(lines);
    }

private:
    void setLine(const char* line, bool on)
    {
        // When line failures are switched on, the change throws with the port name and nothing is
        // logged.
        if (backend_.failLines_)
            throw platform::serialError(platform::lineAction(line, on), name_,
                QStringLiteral("Inappropriate ioctl for device"));
        backend_.log_.add(QStringLiteral("%1 %2").arg(QLatin1String(line), on ? "on" : "off"));
    }

    FakeSerialBackend& backend_;
    const QString name_;
    std::function<void(ModemLines)> changed_;
    std::function<void()> lost_;
};

// An empty reason clears a scripted failure; for example, failOpen("ttyUSB0", "") lets it open
// again.
void FakeSerialBackend::failOpen(const QString& name, const QString& reason)
{
    if (reason.isEmpty())
        openFailures_.remove(name);
    else
        openFailures_.insert(name, reason);
}

std::unique_ptr<platform::SerialDevice> FakeSerialBackend::open(const QString& name)
{
    // A scripted failure takes precedence over the busy check.
    if (openFailures_.contains(name))
        throw platform::serialError(platform::openPortAction, name, openFailures_.value(name));
    if (open_.contains(name))
        throw platform::serialError(
            platform::openPortAction, name, QStringLiteral("Device or resource busy"));
    return std::make_unique<FakeSerialDevice>(*this, name);
}

void FakeSerialBackend::setCts(const QString& name, bool on)
{
    ModemLines lines = inputs_.value(name);
    lines.cts = on;
    changeInputs(name, lines);
}

void FakeSerialBackend::setDsr(const QString& name, bool on)
{
    ModemLines lines = inputs_.value(name);
    lines.dsr = on;
    changeInputs(name, lines);
}

void FakeSerialBackend::changeInputs(const QString& name, ModemLines lines)
{
    // Setting a line to its current state fires no callback.
    if (inputs_.value(name) == lines)
        return;
    inputs_.insert(name, lines);
    if (FakeSerialDevice* device = open_.value(name))
        device->inputsChanged(lines);
}

void FakeSerialBackend::unplug(const QString& name)
{
    // The device stays open; it closes only when its owner destroys it.
    ports_.removeAll(name);
    if (FakeSerialDevice* device = open_.value(name))
        device->unplugged();
}

bool FakeSerialBackend::watched(const QString& name) const
{
    // True only while the port is open and a watcher has been set.
    const FakeSerialDevice* device = open_.value(name);
    return device && device->watched();
}
