#include "app/RealPlatform.h"

#include "platform/ui/Clock.h"
#include "platform/ui/QtFileDialogs.h"
#include "platform/ui/QtMessageBoxes.h"

struct RealPlatform::Backends {
    platform::QtClock clock;
    platform::QtMessageBoxes messageBoxes;
    platform::QtFileDialogs fileDialogs;
};

RealPlatform::RealPlatform() : backends_(std::make_unique<Backends>())
{
    platform::Clocks::install(&backends_->clock);
    platform::MessageBoxes::install(&backends_->messageBoxes);
    platform::FileDialogs::install(&backends_->fileDialogs);
}

RealPlatform::~RealPlatform()
{
    platform::FileDialogs::install(nullptr);
    platform::MessageBoxes::install(nullptr);
    platform::Clocks::install(nullptr);
}
