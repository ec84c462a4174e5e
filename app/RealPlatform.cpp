#include "app/RealPlatform.h"

#include "platform/audio/PulseAudioBackend.h"
#include "platform/audio/PulseToneService.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/QtFileDialogs.h"
#include "platform/ui/QtMessageBoxes.h"
#include "platform/ui/X11HotKeys.h"

struct RealPlatform::Backends {
    platform::QtClock clock;
    platform::QtMessageBoxes messageBoxes;
    platform::QtFileDialogs fileDialogs;
    platform::QtModalDialogs modals;
    platform::X11HotKeys hotKeys;
    platform::QtSerialBackend serial;
    platform::PulseAudioBackend audio;
    platform::PulseToneService tones;
};

RealPlatform::RealPlatform() : backends_(std::make_unique<Backends>())
{
    platform::Clocks::install(&backends_->clock);
    platform::MessageBoxes::install(&backends_->messageBoxes);
    platform::FileDialogs::install(&backends_->fileDialogs);
    platform::ModalDialogs::install(&backends_->modals);
    platform::HotKeyServices::install(&backends_->hotKeys);
    platform::SerialBackends::install(&backends_->serial);
    platform::AudioBackends::install(&backends_->audio);
    platform::Tones::install(&backends_->tones);
}

RealPlatform::~RealPlatform()
{
    platform::Tones::install(nullptr);
    platform::AudioBackends::install(nullptr);
    platform::SerialBackends::install(nullptr);
    platform::HotKeyServices::install(nullptr);
    platform::ModalDialogs::install(nullptr);
    platform::FileDialogs::install(nullptr);
    platform::MessageBoxes::install(nullptr);
    platform::Clocks::install(nullptr);
}
