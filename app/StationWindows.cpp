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
#include "platform/ui/ModalDialogs.h"
#include "recorder/RecorderWindow.h"
#include "station/Station.h"

#include <QApplication>
#include <QPixmapCache>

namespace {

constexpr int pixmapCacheKb = 1024;

// A window that stays open beside the main window, in front.
void bringUp(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

StationWindows::StationWindows(Station& station)
{
    main_ = std::make_unique<MainWindow>(station);
    main_->createAndShow();
    about_ = std::make_unique<AboutBox>(station.language());
    keyChooser_ = std::make_unique<KeyboardKeyDialog>(station.modes(), station.language());
    englishHelp_ = std::make_unique<HelpWindow>(Language::English, station.language());
    spanishHelp_ = std::make_unique<HelpWindow>(Language::Spanish, station.language());
    hotKeyList_ = std::make_unique<HotKeyList>(*main_);
    cwTone_ = std::make_unique<CwToneDialog>(station.cw());
    recorder_ = std::make_unique<RecorderWindow>(station);
    audioDevices_ = std::make_unique<AudioDevicesDialog>(station, *main_);
    voxDelay_ = std::make_unique<VoxDelayDialog>(station);
    radioAudioDevices_ = std::make_unique<RadioAudioDialog>(station);
    externalPtt_ = std::make_unique<ExternalPttDialog>(station);
    bindRequests(station);
    // The deferred start reaches other windows, so it waits for all of them.
    main_->startDeferredStart();
}

// The other windows go first; the main window, which started them, last.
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

void StationWindows::bindRequests(Station& station)
{
    MainWindow* main = main_.get();
    const auto modal = [main](auto signal, QDialog* dialog) {
        QObject::connect(main, signal, dialog, [dialog] { platform::showModal(*dialog); });
    };
    modal(&MainWindow::aboutRequested, about_.get());
    modal(&MainWindow::keyboardKeyRequested, keyChooser_.get());
    modal(&MainWindow::cwToneRequested, cwTone_.get());
    modal(&MainWindow::voxDelayRequested, voxDelay_.get());
    modal(&MainWindow::radioAudioRequested, radioAudioDevices_.get());
    modal(&MainWindow::externalSwitchRequested, externalPtt_.get());
    const auto beside = [main](auto signal, QWidget* window) {
        QObject::connect(main, signal, window, [window] { bringUp(*window); });
    };
    beside(&MainWindow::recorderRequested, recorder_.get());
    beside(&MainWindow::audioDevicesRequested, audioDevices_.get());
    QObject::connect(main, &MainWindow::hotKeyListRequested, hotKeyList_.get(), [this] {
        hotKeyList_->show();
        hotKeyList_->raise();
    });
    QObject::connect(main, &MainWindow::helpRequested, main, [this, &station] {
        help(station.language().current() == Language::English).showGuide();
    });
    QObject::connect(keyChooser_.get(), &KeyboardKeyDialog::keyChosen, main,
        &MainWindow::focusKeyingPortChooser);
    QObject::connect(recorder_.get(), &RecorderWindow::transmitting, main,
        &MainWindow::announceTransmission);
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

std::unique_ptr<StationWindows> startStationWindows(Station& station)
{
    try {
        return std::make_unique<StationWindows>(station);
    } catch (...) {
        platform::reportCurrentException();
        return nullptr;
    }
}
