#include "app/StationWindows.h"

#include "console/MainWindow.h"
#include "dialogs/AboutBox.h"
#include "dialogs/AudioDevicesDialog.h"
#include "dialogs/CwToneDialog.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/HotKeyList.h"
#include "dialogs/KeyboardKeyDialog.h"
#include "dialogs/RadioAudioDialog.h"
#include "dialogs/VoxDelayDialog.h"
#include "extptt/ExternalPttDialog.h"
#include "platform/ui/ErrorGuard.h"
#include "recorder/RecorderWindow.h"

#include <QApplication>
#include <QPixmapCache>

namespace {

constexpr int pixmapCacheKb = 1024;

} // namespace

StationWindows::StationWindows()
{
    main_ = std::make_unique<MainWindow>();
    main_->createAndShow();
    about_ = std::make_unique<AboutBox>();
    keyChooser_ = std::make_unique<KeyboardKeyDialog>();
    englishHelp_ = std::make_unique<HelpWindow>(
        englishHelpWindow, QStringLiteral("englishHelpWindow"), QStringLiteral("en"));
    spanishHelp_ = std::make_unique<HelpWindow>(
        spanishHelpWindow, QStringLiteral("spanishHelpWindow"), QStringLiteral("es"));
    hotKeyList_ = std::make_unique<HotKeyList>();
    cwTone_ = std::make_unique<CwToneDialog>();
    recorder_ = std::make_unique<RecorderWindow>();
    audioDevices_ = std::make_unique<AudioDevicesDialog>();
    voxDelay_ = std::make_unique<VoxDelayDialog>();
    radioAudioDevices_ = std::make_unique<RadioAudioDialog>();
    externalPtt_ = std::make_unique<ExternalPttDialog>();
    main_->bindKeyChooser();
    // The deferred start reaches other windows, so it waits for all of them.
    main_->startDeferredStart();
}

// The other windows go first; the main window, which they reach into, last.
StationWindows::~StationWindows()
{
    externalPtt_.reset();
    radioAudioDevices_.reset();
    voxDelay_.reset();
    audioDevices_.reset();
    recorder_.reset();
    cwTone_.reset();
    hotKeyList_.reset();
    spanishHelp_.reset();
    englishHelp_.reset();
    keyChooser_.reset();
    about_.reset();
    main_.reset();
}

void configureApplication()
{
    // The name captions the message boxes. No display name: the window system would append it
    // to every window's title.
    QApplication::setApplicationName(QStringLiteral("Vexolan"));
    // A box closed while the main window is hidden in the tray must not end the program
    // behind the close question and the saving of the settings.
    QApplication::setQuitOnLastWindowClosed(false);
    // The style keeps drawn button faces for reuse, and windows opened anew add faces under new
    // keys until the cache is full: over days on the air its default 10 MB is memory held for
    // nothing. A megabyte holds what the open windows draw.
    QPixmapCache::setCacheLimit(pixmapCacheKb);
}

std::unique_ptr<StationWindows> startStationWindows()
{
    try {
        return std::make_unique<StationWindows>();
    } catch (...) {
        platform::reportCurrentException();
        return nullptr;
    }
}
