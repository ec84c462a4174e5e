/*
 * Maps each typed setting onto a named key of the store, converting between stored text and value:
 * booleans as "1" and "0", serial lines as "RTS" and "DTR", and numbers as decimal text. Reading
 * is lenient, so unset or odd text yields nullopt or a default. Writing an empty text removes the
 * key. load and save share the file path, and a load that raised keeps save from writing.
 */
#include "station/StationSettings.h"

#include "platform/ui/Conversion.h"
#include "platform/ui/Error.h"

#include <QFileInfo>

namespace {

// A relative name, resolved against the current directory when load or save runs.
const QString fileName = QStringLiteral("Config.cfg");

const char* deviceKey(AudioDevice device)
{
    // Monitor falls through to the last return.
    switch (device) {
    case AudioDevice::Microphone:
        return "AudioIn";
    case AudioDevice::Radio:
        return "AudioOut";
    case AudioDevice::Receive:
        return "AudioInCruze";
    case AudioDevice::Monitor:
        break;
    }
    return "AudioOutCruze";
}

const char* sliderKey(StationSettings::Slider slider)
{
    switch (slider) {
    case StationSettings::Slider::VoxSensitivity:
        return "Vox";
    case StationSettings::Slider::MicrophoneGain:
        return "Mic";
    case StationSettings::Slider::MessageGain:
        break;
    }
    return "Msg";
}

const char* switchKey(StationSettings::Switch which)
{
    switch (which) {
    case StationSettings::Switch::NoiseClear:
        return "Noise";
    case StationSettings::Switch::Monitor:
        return "Cruze";
    case StationSettings::Switch::PttLatch:
        break;
    }
    return "PTT";
}

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString lineName(platform::OutputLine line)
{
    return line == platform::OutputLine::Rts ? QStringLiteral("RTS") : QStringLiteral("DTR");
}

platform::OutputLine lineNamed(const QString& name)
{
    // The match is case-sensitive, so "rts" reads as DTR.
    return name == QLatin1String("RTS") ? platform::OutputLine::Rts : platform::OutputLine::Dtr;
}

} // namespace

void StationSettings::load()
{
    filePath_ = QFileInfo(fileName).absoluteFilePath();
    // Set before reading, so a throw from loadFromFile leaves it true; a missing file returns
    // normally and clears it.
    unreadable_ = true;
    store_.loadFromFile(filePath_); // a missing file is a first start
    unreadable_ = false;
}

void StationSettings::save()
{
    if (unreadable_)
        return;
    // An empty path means load never ran, so the name is resolved now.
    store_.saveToFile(filePath_.isEmpty() ? QFileInfo(fileName).absoluteFilePath() : filePath_);
}

QString StationSettings::value(const char* name) const
{
    return store_.value(QLatin1String(name));
}

void StationSettings::setValue(const char* name, const QString& value)
{
    store_.setValue(QLatin1String(name), value);
}

std::optional<int> StationSettings::number(const char* name) const
{
    try {
        // Text that does not parse becomes nullopt rather than an error.
        return platform::parseDecimalInteger(value(name));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::optional<Language> StationSettings::language() const
{
    const QString stored = value("Ingles");
    // Only the exact texts count; "yes" or an unset key read as never chosen.
    if (stored == QLatin1String("1"))
        return Language::English;
    if (stored == QLatin1String("0"))
        return Language::Spanish;
    return std::nullopt;
}

void StationSettings::setLanguage(Language language)
{
    setValue("Ingles", onOff(language == Language::English));
}

QString StationSettings::device(AudioDevice device) const
{
    return value(deviceKey(device));
}

void StationSettings::setDevice(AudioDevice device, const QString& name)
{
    setValue(deviceKey(device), name);
}

std::optional<int> StationSettings::voxDelayMs() const
{
    return number("RetardoVox");
}

void StationSettings::setVoxDelayText(const QString& typed)
{
    // Stored as typed, so "abc" is kept and voxDelayMs reads it back as nullopt; an empty text
    // removes the key.
    setValue("RetardoVox", typed);
}

QString StationSettings::keyingPort() const
{
    return value("Port");
}

void StationSettings::setKeyingPort(const QString& name)
{
    setValue("Port", name);
}

std::optional<int> StationSettings::sliderPosition(Slider slider) const
{
    return number(sliderKey(slider));
}

void StationSettings::setSliderPosition(Slider slider, int position)
{
    setValue(sliderKey(slider), QString::number(position));
}

std::optional<bool> StationSettings::rogerBeep() const
{
    const std::optional<int> stored = number("RBeep");
    if (!stored)
        return std::nullopt;
    // Any number other than 1, such as 2, reads as off.
    return *stored == 1;
}

void StationSettings::setRogerBeep(bool on)
{
    setValue("RBeep", onOff(on));
}

std::optional<bool> StationSettings::switchOn(Switch which) const
{
    const QString stored = value(switchKey(which));
    if (stored.isEmpty())
        return std::nullopt;
    // Any stored text other than "1", "2" included, reads as off.
    return stored == QLatin1String("1");
}

void StationSettings::setSwitch(Switch which, bool on)
{
    setValue(switchKey(which), onOff(on));
}

std::optional<platform::OutputLine> StationSettings::keyingLine() const
{
    const QString stored = value("PortOp");
    if (stored.isEmpty())
        return std::nullopt;
    return lineNamed(stored);
}

void StationSettings::setKeyingLine(platform::OutputLine line)
{
    setValue("PortOp", lineName(line));
}

QString StationSettings::switchPort() const
{
    return value("PortPTTex");
}

void StationSettings::setSwitchPort(const QString& name)
{
    setValue("PortPTTex", name);
}

bool StationSettings::externalSwitchOn() const
{
    // Unlike switchOn, an unset key reads simply as off.
    return value("PTTex") == QLatin1String("1");
}

void StationSettings::setExternalSwitchOn(bool on)
{
    setValue("PTTex", onOff(on));
}

platform::OutputLine StationSettings::switchSupplyLine() const
{
    // An unset key reads as DTR.
    return lineNamed(value("PTTexSet"));
}

void StationSettings::setSwitchSupplyLine(platform::OutputLine line)
{
    setValue("PTTexSet", lineName(line));
}
