#include "app/RealPlatform.h"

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
    platform::X11HotKeys hotKeys;
    platform::QtSerialBackend serial;
    platform::QtModalDialogs modals;
};

RealPlatform::RealPlatform() : backends_(std::make_unique<Backends>())
{
    platform::Clocks::install(&backends_->clock);
    platform::MessageBoxes::install(&backends_->messageBoxes);
    platform::FileDialogs::install(&backends_->fileDialogs);
    platform::HotKeyServices::install(&backends_->hotKeys);
    platform::SerialBackends::install(&backends_->serial);
    platform::ModalDialogs::install(&backends_->modals);
}

RealPlatform::~RealPlatform()
{
    platform::ModalDialogs::install(nullptr);
    platform::SerialBackends::install(nullptr);
    platform::HotKeyServices::install(nullptr);
    platform::FileDialogs::install(nullptr);
    platform::MessageBoxes::install(nullptr);
    platform::Clocks::install(nullptr);
}
