/*
 * Hands each pointer of a Services set to the install of its own service, so a set with some
 * pointers null installs nullptr for those services.
 */
#include "platform/Services.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ToneService.h"
#include "platform/serial/SerialBackend.h"
#include "platform/ui/Clock.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/TrayService.h"

namespace platform {

void installServices(const Services& services)
{
    Clocks::install(services.clock);
    MessageBoxes::install(services.messageBoxes);
    FileDialogs::install(services.fileDialogs);
    ModalDialogs::install(services.modals);
    HotKeyServices::install(services.hotKeys);
    SerialBackends::install(services.serial);
    AudioBackends::install(services.audio);
    Tones::install(services.tones);
    TrayServices::install(services.tray);
}

void removeServices()
{
    // A default Services has every pointer null, so each service is installed as nullptr, which
    // removes it.
    installServices(Services {});
}

} // namespace platform
