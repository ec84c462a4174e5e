/*
 * Runs each entry of a table of keying scenarios through one parameterised test, on a StuckKey
 * fixture that starts the station on its port and adds a microphone level feed and a popup window
 * of the program's own. The fixture's helpers and the free functions below drive the same controls
 * an operator would: checkboxes, actions, dialogs filled in by `modals.whileOpen`, keys sent
 * straight to widgets, and the fake serial, audio, tray and hot-key services. A scenario's `play`
 * queues its in-box actions with `modalLoop.whileNextOpen` before the step that opens the box. The
 * test then moves the fake clock on twice and checks the TX lamp, the keying line's latch and the
 * radio's input. A last test checks that a failed keying press shows its error box once.
 */
#include "LevelFeed.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "recorder/RecorderWindow.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <memory>

// Stuck-key scenarios: the operator keys, a modal window opens with its own event loop, and the
// timers, the operator's hands and the other windows go on meanwhile. Every scenario must end
// with the transmitter released and the radio on the microphone, unless a latched press holds
// it on purpose.

namespace {

class StuckKey : public StationFixture {
public:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
        // The feed is built from the station's microphone level, so it can only be made once
        // `startOnPort` has run.
        micFeed = std::make_unique<LevelFeed>(station().audio().microphoneLevel());
    }

    // The microphone's meter, delivering as long as the test runs.
    std::unique_ptr<LevelFeed> micFeed;
    // Another window of the program (a box, a dialog, the port chooser's list) that a key is
    // let go over.
    QWidget otherWindow {nullptr, Qt::Popup};

    // `sendEvent` delivers at once and does not take the event, so the stack event is enough, and
    // every handler has run by the time the call returns.
    void sendKey(QWidget* target, QEvent::Type type, Qt::Key key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The press goes to the keying port chooser, the widget that holds focus in the main window
    // (the last test asserts this), while a release can be aimed anywhere.
    void ctrlDown() { sendKey(ui().keyingPortChooser, QEvent::KeyPress, Qt::Key_Control); }
    void ctrlUpIn(QWidget* target) { sendKey(target, QEvent::KeyRelease, Qt::Key_Control); }
    // "Teclado" on, keying with Ctrl.
    void keyboardMode()
    {
        // The handler is queued before the checkbox is ticked because ticking it opens the dialog.
        // `activated` is emitted by hand because `setCurrentIndex` alone only emits
        // `currentIndexChanged`.
        modals.whileOpen([](QDialog& dialog) {
            auto* keyCombo = dialog.findChild<QComboBox*>("keyCombo");
            keyCombo->setCurrentIndex(0);
            emit keyCombo->activated(0);
        });
        ui().keyboardCheck->setChecked(true);
    }
    // The microphone cannot start from now on.
    void failingMicrophone()
    {
        // Muting first stops the microphone, so the unmute below is a fresh start against the
        // device that now fails to open.
        ui().micMuteCheck->setChecked(true);
        audio.failToOpen("Default");
        // Unmuted, it fails to start and stays stopped.
        EXPECT_THROW(station().audio().setMicrophoneMuted(false), platform::Error);
    }
    void load(int index, const QString& file)
    {
        // The answer is queued first because the load action opens the file dialog itself.
        fileDialogs.chooseNext(file);
        ui().loadMessageActions[index]->trigger();
    }
    void playKeyedMessage()
    {
        load(0, TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
        ui().messageButtons[0]->click();
        // 300 ms into a one-second message, so it is still playing when the scenario goes on.
        clock.advance(300);
    }
    void loopOn(const QString& seconds)
    {
        ui().secondsEdit->setText(seconds);
        ui().repeatCheck->setChecked(true);
    }
    // Opens a modal box, so its event loop runs whatever `modalLoop.whileNextOpen` queued.
    void anyBox() { platform::showPlainMessageBox(QStringLiteral("any box")); }
    // The external switch on ttyUSB1, turned on and connected.
    void switchConnected()
    {
        modals.whileOpen([this](QDialog& dialog) {
            // The switch uses ttyUSB1, apart from the keying port ttyUSB0, so losing one does not
            // touch the other.
            station().externalSwitch().port().setPort(QStringLiteral("ttyUSB1"));
            dialog.findChild<QCheckBox*>("switchOnCheck")->setChecked(true);
            dialog.findChild<QPushButton*>("okButton")->click();
        });
        // The dialog handler is queued above because this action opens the dialog.
        ui().externalPttAction->trigger();
    }
    void switchCw() { ui().cwModeAction->trigger(); }
    void cwDot()
    {
        sendKey(ui().keyingPortChooser, QEvent::KeyPress, Qt::Key_Period);
        sendKey(ui().keyingPortChooser, QEvent::KeyRelease, Qt::Key_Period);
    }
};

// The triggers that key without the main window's button or key.

void micLevel(StuckKey& t, double db)
{
    t.micFeed->set(db);
}
void voxKeyedByTheMicrophone(StuckKey& t)
{
    t.ui().voxSlider->setValue(12); // keys at -30 dB, holds at -20 dB
    t.ui().voxCheck->setChecked(true);
    // -10 dB is above the -30 dB keying level, and the 5 ms step lets VOX act on it.
    micLevel(t, -10);
    t.clock.advance(5);
}
// Typed in the VOX delay dialog and confirmed.
void voxDelay(StuckKey& t, const QString& typed)
{
    // The delay goes through the dialog's edit and OK button, so "0" and "-1" meet the dialog's
    // own handling of the text.
    t.modals.whileOpen([typed](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("delayEdit")->setText(typed);
        dialog.findChild<QPushButton*>("okButton")->click();
    });
    t.ui().voxDelayAction->trigger();
}
// The adapter pulled out: the port goes, and cannot be opened again.
void keyingPortUnplugged(StuckKey& t)
{
    // Opening fails before the unplug, so any attempt to reopen after the loss also fails;
    // `processEvents` delivers the loss.
    t.serial.failOpen("ttyUSB0", "No such file or directory");
    t.serial.unplug("ttyUSB0");
    QCoreApplication::processEvents();
}
void esc(StuckKey& t)
{
    // The hot key comes from the fake service; the Esc scenarios minimise the window before
    // pressing it.
    t.hotKeys.press(Qt::Key_Escape);
}
void minimized(StuckKey& t)
{
    t.window().showMinimized();
    QCoreApplication::processEvents();
}
// The recorder shown, holding a recording in that file.
RecorderWindow& recorderWith(StuckKey& t, const QString& file)
{
    t.ui().recorderAction->trigger();
    RecorderWindow& recorder = t.windows->recorder();
    // The recorder's recording file dialog will answer with this file.
    recorder.recordingFileDialog.fileName = file;
    return recorder;
}
QString hostileFile(const char* name)
{
    for (const TestMedia::HostileFile& file : TestMedia::hostileFiles()) {
        if (qstrcmp(file.name, name) == 0)
            return file.make();
    }
    // With no match the test is marked failed but goes on with an empty path.
    ADD_FAILURE() << "no hostile file " << name;
    return {};
}

struct Scenario {
    // Becomes the test name's suffix through the name generator at the bottom, so it may hold only
    // letters, digits and underscores.
    const char* name;
    // The operator's actions, with what happens while the modal windows are open.
    std::function<void(StuckKey&)> play;
    // Why it stays keyed, for a latched press; nullptr: it must end released.
    const char* staysKeyedBecause = nullptr;
};

// Joins the fixture with gtest's parameter, so each row of `scenarios` gets its own test instance.
class StuckKeyScenario : public StuckKey, public ::testing::WithParamInterface<Scenario> { };

TEST_P(StuckKeyScenario, EndsReleasedOnTheMicrophone)
{
    const Scenario& scenario = GetParam();
    scenario.play(*this);
    // Released within a second, and nothing the timers still do keys again.
    for (const int ms : {1000, 2000}) {
        // The steps add up: the checks run at 1000 ms and again 3000 ms after the scenario ends.
        clock.advance(ms);
        // Puts the clock's time into any failure message, telling the two rounds apart.
        SCOPED_TRACE(clock.nowMs());
        // For a latched press both the lamp and the keying line's latch must still hold.
        if (scenario.staysKeyedBecause) {
            EXPECT_TRUE(ui().txLamp->isLit()) << scenario.staysKeyedBecause;
            EXPECT_TRUE(station().keyingLine().isLatched()) << scenario.staysKeyedBecause;
        } else {
            EXPECT_FALSE(ui().txLamp->isLit()) << "the keying port is still open";
            // The radio output's input must be the end of the microphone chain, not a message or
            // tone.
            EXPECT_EQ(
                station().audio().radioOutput().input(), station().audio().microphoneChainEnd())
                << "the radio is not on the microphone";
        }
    }
}

// Only two rows give a reason to stay keyed. Each other row, including the latched keyboard press
// with a failing microphone, must end released.
const Scenario scenarios[] = {
    {"MouseReleaseSwallowedByAMicrophoneBox",
        [](StuckKey& t) {
            t.failingMicrophone();
            // The box blocks the main window: the button's release never arrives.
            QTest::mousePress(t.ui().pttButton, Qt::LeftButton);
        }},
    {"MouseLetGoWhileAMicrophoneBoxIsOpen",
        [](StuckKey& t) {
            t.failingMicrophone();
            // Queued before the press, because the press is what opens the microphone's error box.
            t.modalLoop.whileNextOpen(
                [&t] { QTest::mouseRelease(t.ui().pttButton, Qt::LeftButton); });
            QTest::mousePress(t.ui().pttButton, Qt::LeftButton);
        }},
    {"MouseHeldWhenTheWindowIsMinimized",
        [](StuckKey& t) {
            QTest::mousePress(t.ui().pttButton, Qt::LeftButton);
            minimized(t);
        }},
    {"MouseHeldWhenTheWindowHides",
        [](StuckKey& t) {
            QTest::mousePress(t.ui().pttButton, Qt::LeftButton);
            t.window().hide();
            QCoreApplication::processEvents();
        }},
    {"MouseHeldWhenAnotherProgramTakesTheInput",
        [](StuckKey& t) {
            QTest::mousePress(t.ui().pttButton, Qt::LeftButton);
            // A state change sent straight to the application stands in for another program taking
            // the input.
            QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
            QApplication::sendEvent(qApp, &inactive);
            QCoreApplication::processEvents();
        }},
    {"KeyboardKeyLetGoInAMicrophoneBox",
        [](StuckKey& t) {
            t.keyboardMode();
            t.failingMicrophone();
            // The release lands in the popup, not the chooser that took the press.
            t.modalLoop.whileNextOpen([&t] { t.ctrlUpIn(&t.otherWindow); });
            t.ctrlDown();
        }},
    {"LatchedKeyboardKeyWithAMicrophoneBox",
        [](StuckKey& t) {
            t.keyboardMode();
            t.ui().latchCheck->setChecked(true);
            t.failingMicrophone();
            t.modalLoop.whileNextOpen([&t] { t.ctrlUpIn(&t.otherWindow); });
            t.ctrlDown();
        }},
    {"KeyboardKeyHeldAcrossABoxAndLetGoInIt",
        [](StuckKey& t) {
            t.keyboardMode();
            t.ctrlDown();
            t.modalLoop.whileNextOpen([&t] {
                // Two seconds pass inside the box while Ctrl is still down, before it is let go
                // there.
                t.clock.advance(2000);
                t.ctrlUpIn(&t.otherWindow);
            });
            t.anyBox();
        }},
    {"KeyboardKeyLetGoInAPopup",
        [](StuckKey& t) {
            t.keyboardMode();
            t.ctrlDown();
            t.ctrlUpIn(&t.otherWindow);
        }},
    {"KeyboardLostToAnotherProgramWhileHeld",
        [](StuckKey& t) {
            t.keyboardMode();
            t.ctrlDown();
            QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
            QApplication::sendEvent(qApp, &inactive);
        }},
    {"LatchedKeyedMessageStoppedByAKey",
        [](StuckKey& t) {
            t.ui().latchCheck->setChecked(true);
            t.playKeyedMessage();
            // A plain key typed in the seconds field while the latched message plays.
            t.sendKey(t.ui().secondsEdit, QEvent::KeyPress, Qt::Key_A);
            t.sendKey(t.ui().secondsEdit, QEvent::KeyRelease, Qt::Key_A);
        }},
    {"KeyedMessageStoppedByABackgroundClick",
        [](StuckKey& t) {
            t.playKeyedMessage();
            t.station().messages().interruptForInput();
        }},
    {"MessageEndsWithAMicrophoneThatCannotStart",
        [](StuckKey& t) {
            t.playKeyedMessage();
            // The microphone fails only after the message has started, so it fails when the
            // message ends.
            t.failingMicrophone();
        }},
    {"LoopedMessageCannotOpenThePort",
        [](StuckKey& t) {
            t.load(0, TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
            t.loopOn("1");
            // Opening fails only after the loop is set, so the one-second loop's next keying is
            // the one that fails.
            t.serial.failOpen("ttyUSB0", "Device or resource busy");
        }},
    {"LoopStartsAMessageWhileALoadDialogIsOpen",
        [](StuckKey& t) {
            t.load(0, TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
            t.loopOn("1");
            // Slot 1 has nothing loaded. Its click opens a load dialog, which is cancelled, and
            // the loop's second passes while that dialog's loop runs.
            t.fileDialogs.cancelNext();
            t.modalLoop.whileNextOpen([&t] { t.clock.advance(1000); });
            t.ui().messageButtons[1]->click();
            // Ended, or the loop keys the message again after its end.
            t.ui().repeatCheck->setChecked(false);
        }},
    {"SwitchPortUnpluggedWhileKeyed",
        [](StuckKey& t) {
            t.switchConnected();
            // CTS up keys through the switch, then the switch's port vanishes while keyed.
            t.serial.setCts(QStringLiteral("ttyUSB1"), true);
            t.serial.unplug(QStringLiteral("ttyUSB1"));
            QApplication::processEvents(); // the loss arrives through the event loop
        }},
    {"SwitchCtsAndDsrInOneEvent",
        [](StuckKey& t) {
            t.switchConnected();
            // Both inputs change in one update rather than one after the other.
            t.serial.setInputs(QStringLiteral("ttyUSB1"), {.cts = true, .dsr = true});
        }},
    {"CwModeSwitchedOffWithAReleasePending",
        [](StuckKey& t) {
            t.switchCw();
            // 2500 ms takes the keyer past the release of its switching-on before the dot is sent.
            t.clock.advance(2500);
            t.cwDot();
            t.switchCw();
        }},
    {"CwModeSwitchedOnOverALatchedPress",
        [](StuckKey& t) {
            // Past the release of the first switching-on, which would hide the fault.
            t.switchCw();
            t.clock.advance(2500);
            t.switchCw();
            t.ui().latchCheck->setChecked(true);
            QTest::mouseClick(t.ui().pttButton, Qt::LeftButton);
            t.switchCw();
        }},
    {"TuneToggledFast",
        [](StuckKey& t) {
            // Ten clicks, an even number, leave tune unchecked.
            for (int click = 0; click < 10; ++click)
                t.ui().tuneCheck->click();
        }},
    {"TuneCarrierCutWhileABoxIsOpen",
        [](StuckKey& t) {
            t.ui().tuneCheck->click();
            // Tune is cut from inside the box that the next call opens.
            t.modalLoop.whileNextOpen([&t] { t.ui().tuneCheck->click(); });
            t.anyBox();
        }},
    {"CwReleaseWhileTuneIsChecked",
        [](StuckKey& t) {
            t.switchCw();
            t.clock.advance(2500);
            t.ui().tuneCheck->click();
            t.cwDot();
            t.clock.advance(2000); // the keyer's own release, two ticks after the element
        }},
    // On the keyer itself: the held key's repeats go on in the box of its first, failed keying,
    // and the first repeat that keys is an element the clock must end.
    {"CwHeldKeyKeysInTheBoxOfItsFailedPress",
        [](StuckKey& t) {
            CwKeyer& cw = t.station().cw();
            // Switched on directly on the keyer, not through the action.
            cw.setOn(true);
            t.clock.advance(2500); // past the release of the switching-on
            t.serial.failOpen("ttyUSB0", "Device or resource busy");
            bool repeatKeyed = false;
            t.modalLoop.whileNextOpen([&] {
                // The failure is lifted inside the box, so the held key's repeat can open the
                // port.
                t.serial.failOpen("ttyUSB0", {});
                cw.send(CwKeyer::Element::Dot, true);
                repeatKeyed = t.station().keyingLine().isKeyed();
                t.clock.advance(2000);
            });
            // The release runs under `platform::guarded`, as a handler's would.
            platform::guarded([&cw] { cw.send(CwKeyer::Element::Dot, false); });
            EXPECT_TRUE(repeatKeyed) << "no box, or its repeat did not key";
        }},
    {"LatchedPressHeldAcrossABox",
        [](StuckKey& t) {
            t.ui().latchCheck->setChecked(true);
            // One click latches the transmitter on; the box then runs two seconds of the clock.
            QTest::mouseClick(t.ui().pttButton, Qt::LeftButton);
            t.modalLoop.whileNextOpen([&t] { t.clock.advance(2000); });
            t.anyBox();
        },
        "a latched press holds the transmitter until the next press"},
    {"VoxKeyedWhenThePortIsLost",
        [](StuckKey& t) {
            voxKeyedByTheMicrophone(t);
            // Still loud while the loss is told: VOX keeps trying the missing port.
            t.modalLoop.whileNextOpen([&t] {
                t.clock.advance(500);
                // The level drops inside the box, half a second after the loss was told.
                micLevel(t, -90);
            });
            keyingPortUnplugged(t);
        }},
    {"VoxOffWithAPendingRelease",
        [](StuckKey& t) {
            voxKeyedByTheMicrophone(t);
            // The level falls, and VOX is turned off 500 ms into its wait before release.
            micLevel(t, -90);
            t.clock.advance(500);
            t.ui().voxCheck->setChecked(false);
        }},
    {"VoxOffWhileStillLoud",
        [](StuckKey& t) {
            voxKeyedByTheMicrophone(t);
            t.ui().voxCheck->setChecked(false);
        }},
    {"VoxWithADelayOfZero",
        [](StuckKey& t) {
            voxDelay(t, "0");
            voxKeyedByTheMicrophone(t);
            micLevel(t, -90);
        }},
    {"VoxWithANegativeDelay",
        [](StuckKey& t) {
            voxDelay(t, "-1");
            voxKeyedByTheMicrophone(t);
            micLevel(t, -90);
        }},
    {"EscLatchHeldAcrossABox",
        [](StuckKey& t) {
            minimized(t);
            esc(t);
            t.modalLoop.whileNextOpen([&t] { t.clock.advance(2000); });
            t.anyBox();
        },
        "the Esc latch holds the transmitter until the next Esc"},
    {"EscLatchEndedByEscWhileABoxIsOpen",
        [](StuckKey& t) {
            minimized(t);
            // Esc latches while the window is minimised; the second Esc arrives inside the box.
            esc(t);
            t.modalLoop.whileNextOpen([&t] { esc(t); });
            t.anyBox();
        }},
    {"EscLatchWhenThePortIsLost",
        [](StuckKey& t) {
            minimized(t);
            esc(t);
            keyingPortUnplugged(t);
        }},
    {"EscLatchEndedByThePttButtonOnceTheWindowIsBack",
        [](StuckKey& t) {
            minimized(t);
            esc(t);
            // The window is shown again so the P.T.T. button can take the click.
            t.window().showNormal();
            QCoreApplication::processEvents();
            QTest::mouseClick(t.ui().pttButton, Qt::LeftButton);
        }},
    {"EscOnAPortThatCannotOpen",
        [](StuckKey& t) {
            // The port fails before Esc, so the latch's first keying cannot open it.
            t.serial.failOpen("ttyUSB0", "Device or resource busy");
            minimized(t);
            esc(t);
        }},
    {"TrayRightButtonHeldWhenTheIconLeavesTheTray",
        [](StuckKey& t) {
            t.tray.press(Qt::RightButton);
            // The tray goes away while the right button is still down on its icon.
            t.tray.setTrayRunning(false);
        }},
    {"TrayRightButtonHeldWhenTheIconLeavesTheTrayDuringABox",
        [](StuckKey& t) {
            t.tray.press(Qt::RightButton);
            t.modalLoop.whileNextOpen([&t] { t.tray.setTrayRunning(false); });
            t.anyBox();
        }},
    {"TrayRightButtonLetGoInTheBoxOfAPortThatCannotOpen",
        [](StuckKey& t) {
            t.serial.failOpen("ttyUSB0", "Device or resource busy");
            // Queued before the press because the failed opening's box appears on the press.
            t.modalLoop.whileNextOpen([&t] { t.tray.release(Qt::RightButton); });
            t.tray.press(Qt::RightButton);
        }},
    {"RecorderTxOfAFileThatCannotPlay",
        [](StuckKey& t) {
            // A file whose bytes are not audio.
            recorderWith(t, TestMedia::bytes("bad.wav", "not audio")).txButton->click();
        }},
    {"RecorderTxOfAFileThatBreaksOff",
        [](StuckKey& t) { recorderWith(t, hostileFile("TruncatedMp3")).txButton->click(); }},
    {"RecorderTxWhenItsMicrophoneCannotStart",
        [](StuckKey& t) {
            RecorderWindow& recorder
                = recorderWith(t, TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
            // The recorder's capture moves to a device that fails to open, apart from the main
            // microphone.
            t.audio.setCaptureDevices({"Headset"});
            t.audio.failToOpen("Headset");
            recorder.capture.setDeviceName("Headset");
            recorder.txButton->click();
        }},
    {"RecorderClosedWhileTransmitting",
        [](StuckKey& t) {
            RecorderWindow& recorder
                = recorderWith(t, TestMedia::tone("diez.wav", 10.0, 44100, 2, "pcm_s16le"));
            recorder.txButton->click();
            t.clock.advance(300);
            // Closed 300 ms into a ten-second recording, still transmitting.
            recorder.close();
        }},
};

// Each instance is named after its row's `name`.
INSTANTIATE_TEST_SUITE_P(Table, StuckKeyScenario, ::testing::ValuesIn(scenarios),
    [](const auto& info) { return std::string(info.param.name); });

// The box's own key events must not make the key preview take the press, on its way up from a
// control that ignores it, for a new one.
TEST_F(StuckKey, PressIsHandledOnceWhateverBoxItShows)
{
    keyboardMode();
    // With the port failing, the Ctrl press shows an error box and its event loop.
    serial.failOpen("ttyUSB0", "No such file or directory");
    // `ctrlDown` sends to the chooser, so the test relies on it having focus.
    ASSERT_EQ(window().focusWidget(), ui().keyingPortChooser);
    log.clear();
    modalLoop.whileNextOpen([this] {
        // Return pressed and let go in another window while the box is open.
        sendKey(&otherWindow, QEvent::KeyPress, Qt::Key_Return);
        sendKey(&otherWindow, QEvent::KeyRelease, Qt::Key_Return);
    });
    ctrlDown();
    // Exactly one box in the log: the failed press was not handled again.
    EXPECT_EQ(log.take(), QStringList {"box Error: No se ha detectado ningún puerto COM."});
}

} // namespace
