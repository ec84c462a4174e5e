#pragma once

#include <memory>

class AboutBox;
class AudioDevicesDialog;
class CwToneDialog;
class ExternalPttDialog;
class HelpWindow;
class HotKeyList;
class KeyboardKeyDialog;
class MainWindow;
class RadioAudioDialog;
class RecorderWindow;
class Station;
class VoxDelayDialog;

// The application's name and quit rule, set once the application object exists.
void configureApplication();

// Creates the windows; a failure is shown in the standard error box and gives nothing.
std::unique_ptr<class StationWindows> startStationWindows(Station& station);

// The program's twelve windows, created in their fixed order and kept until the end; the main
// window's requests open the others.
class StationWindows {
public:
    // Raises platform::Error when a window cannot be built (a missing icon file, for one);
    // the windows not yet created are then never created.
    explicit StationWindows(Station& station);
    ~StationWindows();

    MainWindow& main() { return *main_; }
    RecorderWindow& recorder() { return *recorder_; }
    HelpWindow& help(bool english) { return english ? *englishHelp_ : *spanishHelp_; }

private:
    void bindRequests(Station& station);

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<KeyboardKeyDialog> keyChooser_;
    std::unique_ptr<HelpWindow> englishHelp_;
    std::unique_ptr<HelpWindow> spanishHelp_;
    std::unique_ptr<HotKeyList> hotKeyList_;
    std::unique_ptr<CwToneDialog> cwTone_;
    std::unique_ptr<RecorderWindow> recorder_;
    std::unique_ptr<AudioDevicesDialog> audioDevices_;
    std::unique_ptr<VoxDelayDialog> voxDelay_;
    std::unique_ptr<RadioAudioDialog> radioAudioDevices_;
    std::unique_ptr<ExternalPttDialog> externalPtt_;
};
