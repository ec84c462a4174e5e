#pragma once

namespace platform {

class AudioBackend;
class Clock;
class FileDialogService;
class HotKeyService;
class MessageBoxService;
class ModalDialogService;
class SerialBackend;
class ToneService;
class TrayService;

// One implementation of every platform service: the real backends or the fakes.
struct Services {
    Clock* clock = nullptr;
    MessageBoxService* messageBoxes = nullptr;
    FileDialogService* fileDialogs = nullptr;
    ModalDialogService* modals = nullptr;
    HotKeyService* hotKeys = nullptr;
    SerialBackend* serial = nullptr;
    AudioBackend* audio = nullptr;
    ToneService* tones = nullptr;
    TrayService* tray = nullptr;
};

void installServices(const Services& services);
// Removes every installed service.
void removeServices();

} // namespace platform
