#pragma once

#include "platform/serial/SerialPort.h"
#include "station/AudioDevice.h"
#include "station/Language.h"
#include "station/SettingsStore.h"

#include <QString>
#include <optional>

// The station's stored settings: typed values over the name=value lines of "Config.cfg", kept
// in the current directory. The file's bytes stay as every earlier run wrote them.
class StationSettings {
public:
    // The three sliders' positions, 0 at the top.
    enum class Slider { VoxSensitivity, MicrophoneGain, MessageGain };
    // The console's stored check boxes.
    enum class Switch { NoiseClear, Monitor, PttLatch };

    // Reads the file; a missing file is a first start. Raises platform::Error when the file is
    // there but cannot be read: it is then never overwritten.
    void load();
    // Writes the file as a whole; nothing when it could not be read. Raises platform::Error.
    void save();

    // Unset, or any other text than "0" and "1": the language was never chosen.
    std::optional<Language> language() const;
    void setLanguage(Language language);

    // By the name the sound server shows; empty means the default device.
    QString device(AudioDevice device) const;
    void setDevice(AudioDevice device, const QString& name);

    // The VOX release delay, stored as it was typed; unset when it is no number.
    std::optional<int> voxDelayMs() const;
    void setVoxDelayText(const QString& typed);

    QString keyingPort() const;
    // An empty name removes the key.
    void setKeyingPort(const QString& name);

    // Unset when the stored text is no number.
    std::optional<int> sliderPosition(Slider slider) const;
    void setSliderPosition(Slider slider, int position);

    // A number, 1 for on; unset when the stored text is no number.
    std::optional<bool> rogerBeep() const;
    void setRogerBeep(bool on);

    // Unset when not stored; on for "1", off for anything else.
    std::optional<bool> switchOn(Switch which) const;
    void setSwitch(Switch which, bool on);

    // Unset when not stored; RTS for "RTS", DTR for anything else.
    std::optional<platform::OutputLine> keyingLine() const;
    void setKeyingLine(platform::OutputLine line);

    // The external switch: its port, whether it is on, and the line that supplies it.
    QString switchPort() const;
    void setSwitchPort(const QString& name);
    bool externalSwitchOn() const;
    void setExternalSwitchOn(bool on);
    platform::OutputLine switchSupplyLine() const;
    void setSwitchSupplyLine(platform::OutputLine line);

    // The lines themselves, as the file holds them.
    const SettingsStore& store() const { return store_; }
    SettingsStore& store() { return store_; }

private:
    QString value(const char* name) const;
    void setValue(const char* name, const QString& value);
    std::optional<int> number(const char* name) const;

    SettingsStore store_;
    QString filePath_;
    // Until the file has been read, a save would replace it with this run's keys alone.
    bool unreadable_ = false;
};
