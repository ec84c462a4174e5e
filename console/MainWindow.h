#pragma once

#include "console/SettingsStore.h"
#include "console/TuneWorker.h"
#include "platform/audio/Amplifier.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Compressor.h"
#include "platform/audio/DcRemover.h"
#include "platform/audio/MessagePlayer.h"
#include "platform/audio/PeakMeter.h"
#include "platform/ui/FileDialogs.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;

namespace platform {
class PortChooser;
class Lamp;
class SerialPort;
class LevelBar;
class SegmentText;
class Timer;
class TrayIcon;
struct HotKeyMessage;
struct KeyStroke;
} // namespace platform

// The main window: the station console. It owns the station's state, the settings store, the
// keying port and the audio chains for the whole run; the other windows reach into it through
// mainWindow.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds every component; raises platform::Error when an icon file cannot be loaded.
    MainWindow();
    ~MainWindow() override;

    // Runs the creation step and shows the window (which runs the show step).
    void createAndShow();
    // Starts the deferred start; called once every window exists.
    void startDeferredStart();
    // Binds what the main window needs of the windows created after it.
    void bindKeyChooser();

    // Station state.
    bool messagePlaying = false;
    bool pttLatched = false;
    std::array<bool, 3> messageMissing {true, true, true};
    std::array<bool, 3> messageLoaded {false, false, false};
    qint32 repeatCounter = 1;
    qint32 cwReleaseTicks = 1;
    qint32 txSeconds = 1;
    qint32 loopRadioAutoChosen = 0;
    qint32 cwToneHz = 800;
    QString storedLanguage;

    // Controls.
    QPushButton* pttButton;
    QRadioButton* rtsRadio;
    QRadioButton* dtrRadio;
    platform::PortChooser* keyingPortChooser;
    QCheckBox* tuneCheck;
    QCheckBox* latchCheck;
    QCheckBox* keyboardCheck;
    QCheckBox* playOnlyCheck;
    QCheckBox* voxCheck;
    platform::Lamp* txLamp;
    platform::Lamp* cwLamp;
    platform::Lamp* rogerBeepLamp;
    platform::Lamp* voxLamp;
    std::array<QPushButton*, 3> messageButtons {};
    platform::LevelBar* messageProgressBar;
    QCheckBox* repeatCheck;
    std::array<QRadioButton*, 3> loopRadios {};
    QLabel* secondsLabel;
    QLineEdit* secondsEdit;
    QLabel* countdownLabel;
    QCheckBox* micMuteCheck;
    QCheckBox* noiseClearCheck;
    QCheckBox* monitorCheck;
    QSlider* voxSlider;
    QSlider* micGainSlider;
    QSlider* messageGainSlider;
    QLineEdit* voxDisplay;
    QLineEdit* micGainDisplay;
    QLineEdit* messageGainDisplay;
    platform::LevelBar* micLevelBar;
    platform::LevelBar* messageLevelBar;
    platform::LevelBar* receiveLevelBar;
    platform::SegmentText* micLevelText;
    QLineEdit* micLevelReadout;
    platform::SegmentText* messageLevelText;
    QLineEdit* messageLevelReadout;
    SettingsStore settings;

    // Menu.
    QMenu* programMenu;
    QMenu* configurationMenu;
    QMenu* languageMenu;
    QAction* spanishAction;
    QAction* englishAction;
    QAction* audioDevicesAction;
    QAction* radioAudioAction;
    QAction* voxDelayAction;
    QAction* externalPttAction;
    QMenu* stayOnTopMenu;
    QAction* stayOnTopAction;
    QAction* normalWindowAction;
    QMenu* cueBeepsMenu;
    QAction* cueBeepsOnAction;
    QAction* cueBeepsOffAction;
    QAction* recorderAction;
    std::array<QAction*, 3> loadMessageActions {};
    QAction* closeAction;
    QMenu* modeMenu;
    QMenu* cwMenu;
    QAction* cwModeAction;
    QAction* cwToneAction;
    QMenu* rogerBeepMenu;
    QAction* rogerBeepAction;
    QMenu* helpMenu;
    QAction* aboutAction;
    QAction* hotKeysAction;
    QAction* helpAction;

    // Non-visual components.
    platform::Timer* meterTimer;
    platform::Timer* deferredStartTimer;
    platform::Timer* loopRadioTimer;
    platform::Timer* trayAnimationTimer;
    platform::Timer* countdownTimer;
    platform::Timer* txClockTimer;
    platform::Timer* cwReleaseTimer;
    platform::Timer* voxTimer;
    platform::Timer* voxReleaseTimer;
    std::array<platform::FileDialog, 3> messageFileDialogs {
        platform::FileDialog {platform::FileDialog::Kind::Open},
        platform::FileDialog {platform::FileDialog::Kind::Open},
        platform::FileDialog {platform::FileDialog::Kind::Open}};
    platform::SerialPort* keyingPort;
    platform::TrayIcon* trayIcon;
    TuneWorker tuneWorker;

    // The audio chains. Declared sinks first, so that the sources, destroyed first, stop
    // feeding before anything downstream goes.
    platform::AudioOutput radioOutput;
    platform::AudioOutput monitorOutput;
    platform::PeakMeter micMeter;
    platform::PeakMeter messageMeter;
    platform::PeakMeter receiveMeter;
    platform::Amplifier micAmplifier;
    platform::Amplifier messageAmplifier;
    platform::Compressor micCompressor;
    platform::HighPass micHighPass;
    platform::LowPass micLowPass;
    platform::DcRemover micDcRemover;
    platform::MessagePlayer messagePlayer;
    platform::AudioCapture receiveCapture;
    platform::AudioCapture micCapture;

    // Start-up and shutdown.
    void onCreated();
    void onShown();
    void onDeferredStartTimerTimeout();
    void onCloseRequested(bool& canClose);
    // Closes as if the operator had confirmed: a termination signal or the session's end.
    void closeWithoutQuestion();
    void onClosed();
    void onCloseActionTriggered();

    // Handlers of the controls, menu items and timers.
    void onPttButtonClicked();
    void onRtsRadioToggled();
    void onDtrRadioToggled();
    void onTuneCheckToggled();
    void onLatchCheckToggled();
    void onKeyboardCheckToggled();
    void onPlayOnlyCheckToggled();
    void onVoxCheckToggled();
    void onMessageButtonClicked(int slot);
    void onRepeatCheckToggled();
    void onLoopRadioToggled(int slot);
    void onSecondsEditClicked();
    void onMicMuteCheckToggled();
    void onNoiseClearCheckToggled();
    void onMonitorCheckToggled();
    void onMicGainSliderChanged();
    void onMessageGainSliderChanged();
    void onSpanishActionTriggered();
    void onEnglishActionTriggered();
    void onAudioDevicesActionTriggered();
    void onRadioAudioActionTriggered();
    void onVoxDelayActionTriggered();
    void onExternalPttActionTriggered();
    void onStayOnTopActionTriggered();
    void onNormalWindowActionTriggered();
    void onRecorderActionTriggered();
    void onLoadMessageActionTriggered(int slot);
    void onCwModeActionTriggered();
    void onCwToneActionTriggered();
    void onRogerBeepActionTriggered();
    void onAboutActionTriggered();
    void onHotKeysActionTriggered();
    void onHelpActionTriggered();
    void onMeterTimerTimeout();
    void onLoopRadioTimerTimeout();
    void onTrayAnimationTimerTimeout();
    void onCountdownTimerTimeout();
    void onTxClockTimerTimeout();
    void onCwReleaseTimerTimeout();
    void onVoxTimerTimeout();
    void onVoxReleaseTimerTimeout();

    // The keying line.
    enum class KeyingOpen { Plain, PrepareKeying };
    enum class RogerBeep { None, RbAndTx, RbOnly };
    // "No serial port" in the current language.
    QString noPortMessage() const;
    // The connect step: true when the port is open; otherwise the failure text is shown.
    bool connectKeyingPort(const QString& failureText);
    // Unchecks "Repetir On" (ending the repeat loop) and opens the keying port.
    void prepareKeying();
    // Opens the port and raises the chosen line; a failed raise closes the port again.
    void keyTransmitter(KeyingOpen how);
    // The roger beep, when the lamps of the path's test are lit; blocks 875 ms.
    void sendRogerBeep(RogerBeep lamps);
    // The roger beep, then the close that releases the transmitter.
    void releaseTransmitter(RogerBeep lamps);
    // The keying port went away while open (adapter unplugged); the port is closed already.
    void onKeyingPortLost();

    // The P.T.T. button, the keyboard key and the modes.
    enum class PttSource { Mouse, Keyboard };
    void onPttButtonPressed();
    void onPttButtonReleased();
    void onPttButtonCharTyped(QChar key);
    void onPttButtonKeyReleased();
    void onKeyPressed(const platform::KeyStroke& key);
    void onKeyReleased(const platform::KeyStroke& key);
    void onBackgroundPressed();
    void onRepeatCheckCharTyped();
    // The key that keys in "Teclado" mode, as the key chooser shows it.
    int chosenKey() const;

    // The message slots and their playback.
    QString defaultMessageCaption(int index) const;
    QString missingMessageWarning(int index) const;
    // Puts the chosen file's short name into the button's hint and returns it.
    QString showMessageFileName(QPushButton* button, const platform::FileDialog& dialog);
    // Ends a playing message when its progress has reached its end; the last step of meterTimer.
    void endMessageWhenDone();

    // Hot keys, tray icon and window placement.
    void onHotKey(const platform::HotKeyMessage& message);
    void showTrayBalloon(const QString& text);
    // The balloons of a keying and a release made while minimized.
    static const QString transmittingBalloon;
    static const QString receivingBalloon;
    void onTrayIconPressed(Qt::MouseButton button);
    void onTrayIconReleased(Qt::MouseButton button);
    void onTrayIconDoubleClicked(Qt::MouseButton button);
    void onResized();
    // Ends a latched transmission's bookkeeping: the latch and the time-out clock.
    void clearPttLatch();

    // Audio chain.
    void applyStoredDeviceNames();
    void startMicrophone();
    void applyMicMute();
    void resetMicMeter();
    void resetMessageMeter();
    void feedRadioFromMicChain();
    void feedRadioFromMessageChain();
    enum class RadioSource { MicChain, MessageChain };
    // Enables the monitor chain, then reopens its capture and its output on the devices named
    // now; raises when one cannot be opened.
    void restartMonitorChain();
    // The 300 ms refresh of the read-outs and value displays.
    void refreshDisplays();
    // Opens the radio output and the microphone again when the sound server has dropped them.
    void reviveAudioStreams();

    // VOX.
    // Sets the release delay; zero or less means the default of one second.
    void setVoxDelay(qint32 delayMs);
    // The level VOX compares: the message's while one plays, else the microphone's.
    double voxLevel() const;
    void voxKeyStep(double level, int keyDb);
    void voxHoldStep(double level, int holdDb);

    // Language.
    // The text of the checked language item.
    QString chooseLanguageText(const QString& spanish, const QString& english) const;
    void writeCaptions(bool english);

signals:
    // The radio output has changed its source.
    void radioSourceChanged(MainWindow::RadioSource source);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildControls();
    void buildMenu();
    void buildTimers();
    void buildDialogs();
    void buildTrayIcon();
    void wireAudioChains();
    void bindHandlers();
    QWidget* buildLeftColumn();
    QGroupBox* buildRepeatRow(QWidget* column);
    QHBoxLayout* buildMessageRow(QWidget* column);
    QWidget* buildPortColumn();
    QWidget* buildLevelColumns();
    QWidget* buildReadoutColumn();

    void loadSettings();
    void registerHotKeys();
    void unregisterHotKeys();
    void applyStoredVoxDelay();
    void applyStoredControls();
    void testKeyingPort(const QString& failureText);
    void storeSettings();
    void saveSettings();
    void focusAfterLineChoice();
    void feedRadioFrom(platform::AudioSource* chain, RadioSource source);
    bool rogerBeepLampsLit(RogerBeep lamps) const;
    void bindInputEvents();
    void routeKeyDown(const platform::KeyStroke& key);
    void routeKeyUp(const platform::KeyStroke& key);
    void routeDroppedButtonRelease(Qt::MouseButton button);
    // Releases the buttons held on the P.T.T. button, whose releases the window can no longer get.
    void releaseHeldPttButtons();
    void routePttButton(bool press, Qt::MouseButton button);
    bool keyFromOperator(PttSource source);
    void latchedPress(PttSource source);
    void pttPress(PttSource source);
    void stopMessageForInput();
    void releaseAndClosePlayer();
    void closeMessagePlayer();
    void onKeyComboActivated();
    bool onMessageFileDialogAccepted(const QString& fileName);
    void pressMessageButton(int index);
    void warnMissingMessage(int index);
    void playOrStopMessage(int index);
    void startMessage(int index, bool keyed, QWidget* focus);
    void stopMessage();
    void stopRepeatCountdown();
    void chooseLoopRadioOnce();
    void restartRepeatCount();
    void switchCwModeOn();
    void switchCwModeOff();
    void releasePendingCwElement();
    void sendCwElement(const platform::KeyStroke& key);
    void bindTrayIcon();
    void switchRepeatFromHotKey();
    void keyLatchFromHotKey();
    void releaseLatchFromHotKey();
    void showTrayIdle();
    void startTxClock();
    void stopTxClock();
    void setStaysOnTop(bool on);

    // The playing message keyed the transmitter itself.
    bool messageKeyed_ = false;
    QString configFilePath_;
    bool settingsUnreadable_ = false;
    qint64 nextAudioRetryMs_ = 0;
    // The window's own surface: the widgets that only lay out the controls.
    QList<QWidget*> backgroundWidgets_;
    // The mouse buttons pressed on the P.T.T. button and not yet released there.
    Qt::MouseButtons pttButtonsHeld_;
    std::array<int, 5> hotKeyIds_ {};
    bool voxKeyFailureShown_ = false;
    bool cwKeyFailureShown_ = false;
};

extern MainWindow* mainWindow;
