/*
 * Holds one real backend for each platform service and hands their addresses to
 * platform::installServices for as long as a RealPlatform lives. The destructor withdraws them
 * again, so every registered pointer is valid exactly while this object exists.
 */
#include "app/RealPlatform.h"

#include "platform/Services.h"
#include "platform/audio/PulseAudioBackend.h"
#include "platform/audio/PulseToneService.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/QtFileDialogs.h"
#include "platform/ui/QtMessageBoxes.h"
#include "platform/ui/X11HotKeys.h"
#include "platform/ui/X11TrayService.h"

struct RealPlatform::Backends {
    platform::QtClock clock;
    platform::QtMessageBoxes messageBoxes;
    platform::QtFileDialogs fileDialogs;
    platform::QtModalDialogs modals;
    platform::X11HotKeys hotKeys;
    platform::QtSerialBackend serial;
    platform::PulseAudioBackend audio;
    platform::PulseToneService tones;
    platform::X11TrayService tray;
};

RealPlatform::RealPlatform() : backends_(std::make_unique<Backends>())
{
    Backends& b = *backends_;
    platform::installServices({.clock = &b.clock,
        .messageBoxes = &b.messageBoxes,
        .fileDialogs = &b.fileDialogs,
        .modals = &b.modals,
        .hotKeys = &b.hotKeys,
        .serial = &b.serial,
        .audio = &b.audio,
        .tones = &b.tones,
        .tray = &b.tray});
}

RealPlatform::~RealPlatform()
{
    // This runs in the destructor's body, before backends_ is destroyed as a member, so the
    // services are withdrawn while their backends still exist.
    platform::removeServices();
}
