#pragma once

#include "console/SettingsStore.h"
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
class ComComboBox;
class ComLed;
class ComPort;
class LevelBar;
class SegmentText;
class Timer;
class TrayIcon;
struct HotKeyMessage;
struct KeyStroke;
} // namespace platform

// The main window: the station console. It owns the station's state, the settings store, the
// keying port and the audio chains for the whole run; the other windows reach into it through
// FormularioPrincipal.
class TFormularioPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // Builds every component; raises platform::Error when an icon file cannot be loaded.
    TFormularioPrincipal();
    ~TFormularioPrincipal() override;

    // Runs the creation step and shows the window (which runs the show step).
    void createAndShow();
    // Starts the deferred start; called once every window exists.
    void startDeferredStart();
    // Binds what the main window needs of the windows created after it.
    void bindKeyChooser();

    // Station state.
    bool MessagePlaying = false;
    bool PttLatched = false;
    std::array<bool, 3> MessageMissing {true, true, true};
    std::array<bool, 3> MessageLoaded {false, false, false};
    qint32 RepeatCounter = 1;
    qint32 CwReleaseTicks = 1;
    qint32 TxSeconds = 1;
    qint32 LoopRadioChosen = 0;
    qint32 CwToneHz = 800;
    QString LanguageSetting;

    // Controls.
    QPushButton* Button1;
    QRadioButton* RTSButton;
    QRadioButton* DTRButton;
    platform::ComComboBox* ComComboBox1;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBoxTecla;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox2;
    platform::ComLed* ComLed1;
    platform::ComLed* ComLed2;
    platform::ComLed* ComLed3;
    platform::ComLed* ComLed4;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Mensaje1;
    QPushButton* Mensaje2;
    QPushButton* Mensaje3;
    platform::LevelBar* ILProgressBar1;
    QCheckBox* RepetirOn;
    QRadioButton* Repetir1;
    QRadioButton* Repetir2;
    QRadioButton* Repetir3;
    QLabel* Label2;
    QLineEdit* EditSegundos;
    QLabel* Label3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QSlider* TrackBar1;
    QSlider* TrackBar2;
    QSlider* TrackBar3;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    platform::LevelBar* ILProgressBar3;
    platform::LevelBar* ILProgressBar2;
    platform::LevelBar* ILProgressBar4;
    platform::SegmentText* ILSegmentText1;
    QLineEdit* Edit1;
    platform::SegmentText* ILSegmentText2;
    QLineEdit* Edit2;
    SettingsStore Memo1;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    QGroupBox* GroupBox5;
    QGroupBox* GroupBox6;
    QGroupBox* GroupBox7;
    QGroupBox* GroupBox8;
    QGroupBox* GroupBox9;
    QGroupBox* GroupBox10;
    QGroupBox* GroupBox11;
    QGroupBox* GroupBox12;

    // Menu.
    QMenu* Archivo1;
    QMenu* Configuracin1;
    QMenu* Idioma1;
    QAction* Espaol1;
    QAction* Ingls1;
    QAction* In1;
    QAction* Cruze1;
    QAction* Retardo1;
    QAction* PTTexterno1;
    QMenu* ManteneralFrente1;
    QAction* Activar1;
    QAction* Desactivar1;
    QMenu* Sonidos1;
    QAction* On1;
    QAction* Off1;
    QAction* GrabarMensajes1;
    QAction* CargarMensajeUno1;
    QAction* CargarMensajeDos1;
    QAction* CargarMensajeTres1;
    QAction* Cerrar1;
    QMenu* Modo1;
    QMenu* CW1;
    QAction* On2;
    QAction* ono1;
    QMenu* RogerBeep1;
    QAction* On3;
    QMenu* Ayuda1;
    QAction* Acercade1;
    QAction* HotKeys1;
    QAction* Ayuda2;

    // Non-visual components.
    platform::Timer* Timer1;
    platform::Timer* Timer2;
    platform::Timer* Timer3;
    platform::Timer* Timer4;
    platform::Timer* Timer5;
    platform::Timer* Timer6;
    platform::Timer* Timer7;
    platform::Timer* Timer8;
    platform::Timer* Timer9;
    platform::Timer* Timer10;
    platform::FileDialog OpenDialog1 {platform::FileDialog::Kind::Open};
    platform::FileDialog OpenDialog2 {platform::FileDialog::Kind::Open};
    platform::FileDialog OpenDialog3 {platform::FileDialog::Kind::Open};
    platform::ComPort* ComPort1;
    platform::TrayIcon* TrayIcon1;

    // The audio chains. Declared sinks first, so that the sources, destroyed first, stop
    // feeding before anything downstream goes.
    platform::AudioOutput ALAudioOut1;
    platform::AudioOutput ALAudioOut2;
    platform::PeakMeter ALPPMMeter1;
    platform::PeakMeter ALPPMMeter2;
    platform::PeakMeter ALPPMMeter3;
    platform::Amplifier ALAmplifier1;
    platform::Amplifier ALAmplifier2;
    platform::Compressor ALDynamicRangeCompressor1;
    platform::HighPass ALHighPass1;
    platform::LowPass ALLowPass1;
    platform::DcRemover ALRemoveDC1;
    platform::MessagePlayer ALDSAudioPlayer1;
    platform::AudioCapture ALAudioIn1;
    platform::AudioCapture ALAudioIn2;

    // Start-up and shutdown.
    void FormCreate();
    void FormShow();
    void Timer2Timer();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void Cerrar1Click();

    // Handlers of the controls, menu items and timers.
    void Button1Click();
    void RTSButtonClick();
    void DTRButtonClick();
    void CheckBox7Click();
    void CheckBox1Click();
    void CheckBoxTeclaClick();
    void CheckBox3Click();
    void CheckBox2Click();
    void Mensaje1Click();
    void Mensaje2Click();
    void Mensaje3Click();
    void RepetirOnClick();
    void Repetir1Click();
    void Repetir2Click();
    void Repetir3Click();
    void EditSegundosClick();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void TrackBar2Change();
    void TrackBar3Change();
    void Espaol1Click();
    void Ingls1Click();
    void In1Click();
    void Cruze1Click();
    void Retardo1Click();
    void PTTexterno1Click();
    void Activar1Click();
    void Desactivar1Click();
    void GrabarMensajes1Click();
    void CargarMensajeUno1Click();
    void CargarMensajeDos1Click();
    void CargarMensajeTres1Click();
    void On2Click();
    void ono1Click();
    void On3Click();
    void Acercade1Click();
    void HotKeys1Click();
    void Ayuda2Click();
    void Timer1Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();
    void Timer8Timer();
    void Timer9Timer();

    // The keying line.
    enum class KeyingOpen { Plain, PrepareKeying };
    enum class RogerBeep { None, RbAndTx, RbOnly };
    // "No serial port" in the current language.
    QString noPortMessage() const;
    // The connect step: true when the port is open; otherwise the failure text is shown.
    bool connectKeyingPort(const QString& failureText);
    // Unchecks "Repetir On" (ending the repeat loop) and opens the keying port.
    void PrepareKeying();
    // Opens the port and raises the chosen line; a failed raise closes the port again.
    void KeyTransmitter(KeyingOpen how);
    // The roger beep, when the lamps of the path's test are lit; blocks 875 ms.
    void SendRogerBeep(RogerBeep lamps);
    // The roger beep, then the close that releases the transmitter.
    void ReleaseTransmitter(RogerBeep lamps);

    // The P.T.T. button, the keyboard key and the modes.
    enum class PttSource { Mouse, Keyboard };
    void Button1OnMouseDown();
    void Button1OnMouseUp();
    void Button1OnKeyPress(QChar key);
    void Button1OnKeyUp();
    void OnKeyDownFormularioPrincipal(const platform::KeyStroke& key);
    void OnKeyUpFormularioPrincipal(const platform::KeyStroke& key);
    void FormMouseDown();
    void RepetirOnOnKeyPress();
    // The key that keys in "Teclado" mode, as the key chooser shows it.
    int chosenKey() const;

    // The message slots and their playback.
    struct MessageSlot {
        QPushButton* button;
        platform::FileDialog* dialog;
        QAction* loadItem;
    };
    MessageSlot messageSlot(int index);
    QString defaultMessageCaption(int index) const;
    QString missingMessageWarning(int index) const;
    // Puts the chosen file's short name into the button's hint and returns it.
    QString ShowMessageFileName(QPushButton* button, const platform::FileDialog& dialog);
    // Ends a playing message when its progress has reached its end; the last step of Timer1.
    void endMessageWhenDone();

    // Hot keys and tray.
    void AppMessage(const platform::HotKeyMessage& message);

    // Audio chain.
    void applyStoredDeviceNames();
    void startMicrophone();
    void ApplyMicMute();
    void ResetMicMeter();
    void ResetMessageMeter();
    void FeedRadioFromMicChain();
    void FeedRadioFromMessageChain();
    // The 300 ms refresh of the read-outs and value displays.
    void refreshDisplays();
    // Opens the radio output and the microphone again when the sound server has dropped them.
    void reviveAudioStreams();

    // Language.
    // The text of the checked language item.
    QString ChooseLanguageText(const QString& spanish, const QString& english) const;
    void writeCaptions(bool english);

protected:
    void showEvent(QShowEvent* event) override;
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
    void focusAfterLineChoice();
    bool rogerBeepLampsLit(RogerBeep lamps) const;
    void bindInputEvents();
    void routeKeyDown(const platform::KeyStroke& key);
    void routeKeyUp(const platform::KeyStroke& key);
    bool keyFromOperator(PttSource source);
    void latchedPress(PttSource source);
    void pttPress(PttSource source);
    void stopMessageForInput();
    void closeMessagePlayer();
    void chooseKeyboardKey();
    void loadMessage(int index);
    bool messageDialogCanClose(const QString& fileName);
    void pressMessage(int index);
    void startMessage(int index, bool keyed, QWidget* focus);
    void stopMessage();
    void stopRepeatCountdown();
    std::array<QRadioButton*, 3> loopRadios() const;
    void chooseLoopRadioOnce();
    void followLoopRadio(int index);
    void restartRepeatCount();

    QString configFilePath_;
    qint64 nextAudioRetryMs_ = 0;
    // The window's own surface: the widgets that only lay out the controls.
    QList<QWidget*> backgroundWidgets_;
    std::array<int, 5> hotKeyIds_ {};
};

extern TFormularioPrincipal* FormularioPrincipal;
