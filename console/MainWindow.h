#pragma once

#include "console/ConsoleControls.h"
#include "console/ConsoleMenu.h"
#include "station/Language.h"

#include <QMainWindow>
#include <optional>

class Station;
class TrayAndHotKeys;

namespace platform {
class Timer;
struct KeyStroke;
} // namespace platform

// The main window, the station console: shows the station's state and forwards the operator's
// actions to its engines. The other windows open on its requests.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds every control; raises platform::Error when an icon file cannot be loaded.
    explicit MainWindow(Station& station);
    ~MainWindow() override;

    // Runs the creation step and shows the window (which runs the show step).
    void createAndShow();
    // Starts the deferred start; called once every window exists.
    void startDeferredStart();
    // Closes as if the operator had confirmed: a termination signal or the session's end.
    void closeWithoutQuestion();
    // A key was chosen for "Teclado": the port chooser takes the focus.
    void focusKeyingPortChooser();
    // Tells, while minimized, that another window keyed the transmitter.
    void announceTransmission();

signals:
    void recorderRequested();
    void audioDevicesRequested();
    void radioAudioRequested();
    void voxDelayRequested();
    void externalSwitchRequested();
    void cwToneRequested();
    void keyboardKeyRequested();
    void aboutRequested();
    void hotKeyListRequested();
    void helpRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction.
    void buildTimers();
    void showEngines();
    void bindControls();
    void bindModes();
    void bindAudio();
    void bindMessages();
    void bindMenu();
    void bindTimers();
    void bindInputEvents();

    // Start-up and shutdown.
    void onCreated();
    void onShown();
    void applyStoredControls();
    void onDeferredStartTimerTimeout();
    void testKeyingPort(const QString& failureText);
    void onCloseRequested(bool& canClose);
    void storeSettings();
    void saveSettings();
    void onClosed();

    // The P.T.T. button and the modes.
    void onLineChosen();
    void onLatchCheckToggled();
    void onKeyboardCheckToggled();
    void onPlayOnlyCheckToggled();
    void onRepeatCheckCharTyped();
    void onRogerBeepActionTriggered();
    void onKeyingPortLost();

    // Keys and buttons.
    void routeKeyDown(const platform::KeyStroke& key);
    void routeKeyUp(const platform::KeyStroke& key);
    void onKeyPressed(const platform::KeyStroke& key);
    void routePttButton(bool press, Qt::MouseButton button);
    void routeDroppedButtonRelease(Qt::MouseButton button);
    // Releases the buttons held on the P.T.T. button, whose releases the window can no longer get.
    void releaseHeldPttButtons();

    // Messages and the repeat loop.
    void showLoadedFile(int slot, const QString& fileName);
    void enableRepeatControls(const QString& acceptedFile);
    void focusAfterMessageStart();
    void cueWhenMinimized(int tones);
    void onLoopRadioTimerTimeout();

    // CW mode.
    void onCwModeChanged(bool on);
    void switchCwModeOn();
    void switchCwModeOff();

    // Displays.
    void refreshDisplays();
    void writeCaptions(Language language);

    // Window placement.
    void onReturnFromTray();
    void onResized();
    void setStaysOnTop(bool on);

    Station& station_;
    ConsoleControls ui_;
    ConsoleMenu menu_;
    platform::Timer* displayTimer_;
    platform::Timer* deferredStartTimer_;
    platform::Timer* loopRadioTimer_;
    TrayAndHotKeys* tray_;
    // The language stored when the window was created: the deferred start's.
    std::optional<Language> storedLanguage_;
    // The mouse buttons pressed on the P.T.T. button and not yet released.
    Qt::MouseButtons pttButtonsHeld_;
};
