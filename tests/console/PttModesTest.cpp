/*
 * Exercises each way the operator keys and releases the transmitter. These are the P.T.T. button
 * by mouse or space bar, momentary or latched with "P.T.T. Fijo", a chosen key in "Teclado" mode,
 * any key release in the window, repeater-only mode, and the window losing a held button. Tests
 * compare the fake log with two fixed sequences: keying opens ttyUSB0 and raises RTS, and
 * releasing plays three tones, then closes the port. The Ptt fixture sends key events with chosen
 * repeat flags and time stamps. keyboardMode answers the key chooser that opens when "Teclado" is
 * checked.
 */
#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/Error.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

namespace {

// Log of keying from rest: the port opens, then RTS rises.
const QStringList keyed {"open ttyUSB0", "RTS on"};
// Log of a release with roger beep: three tones, then the port closes.
const QStringList released {"tone 1000 350", "tone 1000 175", "tone 1000 350", "close ttyUSB0"};

class Ptt : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    KeyingLine& line() { return station().keyingLine(); }

    // Sends a key event straight to target without a window system. Only space carries text.
    // autoRepeat and timestamp let tests copy how X11 delivers a held key.
    void sendKey(QWidget* target, QEvent::Type type, Qt::Key key, bool autoRepeat = false,
        ulong timestamp = 0)
    {
        QKeyEvent event(
            type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : QString(), autoRepeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(target, &event);
    }
    void press(QWidget* target, Qt::Key key) { sendKey(target, QEvent::KeyPress, key); }
    void release(QWidget* target, Qt::Key key) { sendKey(target, QEvent::KeyRelease, key); }
    // Turns "Teclado" on, choosing the key at this index of the key chooser.
    void keyboardMode(int keyIndex)
    {
        // whileOpen sets a handler for the next modal dialog. Checking the box opens the key
        // chooser, and the handler selects keyIndex and emits activated as a user's choice would.
        modals.whileOpen([keyIndex](QDialog& dialog) {
            auto* keyCombo = dialog.findChild<QComboBox*>("keyCombo");
            keyCombo->setCurrentIndex(keyIndex);
            emit keyCombo->activated(keyIndex);
        });
        ui().keyboardCheck->setChecked(true);
        // Opening the chooser is the only log entry; the take also clears it for the caller.
        EXPECT_EQ(log.take(), QStringList {"modal keyboardKeyDialog"});
    }
};

// One action in a button case: events is what it must log, and latched is the line's latch state
// after it.
struct Step {
    const char* what;
    std::function<void(Ptt&)> act;
    QStringList events;
    bool latched;
};

struct PttCase {
    const char* name;
    bool fixed;
    std::vector<Step> steps;
};

// Each factory returns an action bound to one mouse button, so the tables can mix left and right.
const auto mouseDown = [](Qt::MouseButton button) {
    return [button](Ptt& t) { QTest::mousePress(t.ui().pttButton, button); };
};
const auto mouseUp = [](Qt::MouseButton button) {
    return [button](Ptt& t) { QTest::mouseRelease(t.ui().pttButton, button); };
};
const auto spaceDown = [](Ptt& t) { QTest::keyPress(t.ui().pttButton, Qt::Key_Space); };
const auto spaceUp = [](Ptt& t) { QTest::keyRelease(t.ui().pttButton, Qt::Key_Space); };

class PttButton : public Ptt, public ::testing::WithParamInterface<PttCase> { };

TEST_P(PttButton, KeysAndReleasesAsTheModeSays)
{
    const PttCase& c = GetParam();
    ui().latchCheck->setChecked(c.fixed);
    log.clear();
    for (const Step& step : c.steps) {
        step.act(*this);
        // log.take empties the log, so each step is compared only with its own events.
        EXPECT_EQ(log.take(), step.events) << step.what;
        EXPECT_EQ(line().isLatched(), step.latched) << step.what;
    }
    // Every case ends with the transmitter released.
    EXPECT_FALSE(ui().txLamp->isLit());
}

// Momentary: press keys and release releases, with either button. Latched: the first press keys
// and latches, its release logs nothing, and the second press releases and unlatches. A space
// press and release count as one press, and a latch made with the mouse can be ended with space.
INSTANTIATE_TEST_SUITE_P(Table, PttButton,
    ::testing::Values(PttCase {"MomentaryLeft", false,
                          {{"down", mouseDown(Qt::LeftButton), keyed, false},
                              {"up and click", mouseUp(Qt::LeftButton), released, false}}},
        PttCase {"MomentaryRight", false,
            {{"down", mouseDown(Qt::RightButton), keyed, false},
                {"up", mouseUp(Qt::RightButton), released, false}}},
        PttCase {"LatchedMouse", true,
            {{"first down", mouseDown(Qt::LeftButton), keyed, true},
                {"first up", mouseUp(Qt::LeftButton), {}, true},
                {"second down", mouseDown(Qt::LeftButton), released, false},
                {"second up", mouseUp(Qt::LeftButton), {}, false}}},
        PttCase {"MomentarySpaceBeepsOnce", false,
            {{"space down", spaceDown, keyed, false}, {"space up", spaceUp, released, false}}},
        PttCase {"LatchedSpace", true,
            {{"first",
                 [](Ptt& t) {
                     spaceDown(t);
                     spaceUp(t);
                 },
                 keyed, true},
                {"second",
                    [](Ptt& t) {
                        spaceDown(t);
                        spaceUp(t);
                    },
                    released, false}}},
        PttCase {"LatchByMouseEndedBySpace", true,
            {{"mouse",
                 [](Ptt& t) {
                     mouseDown(Qt::LeftButton)(t);
                     mouseUp(Qt::LeftButton)(t);
                 },
                 keyed, true},
                {"space",
                    [](Ptt& t) {
                        spaceDown(t);
                        spaceUp(t);
                    },
                    released, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ptt, AnyKeyUpInTheWindowEndsAMomentaryTransmission)
{
    // Keys the line directly, as another trigger would, not through a control.
    line().key();
    log.clear();
    // A key release anywhere in the window, here A in the seconds field, ends the momentary
    // transmission.
    release(ui().secondsEdit, Qt::Key_A);
    EXPECT_EQ(log.take(), released);
}

TEST_F(Ptt, KeyUpLeavesALatchOrCwAlone)
{
    line().key();
    ui().latchCheck->setChecked(true);
    log.clear();
    // With P.T.T. Fijo checked the release logs nothing.
    release(ui().secondsEdit, Qt::Key_A);
    ui().latchCheck->setChecked(false);
    station().cw().setOn(true);
    // CW mode also keeps the key release from releasing.
    release(ui().secondsEdit, Qt::Key_A);
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_TRUE(ui().txLamp->isLit());
}

// chooserIndex is the entry chosen in the key chooser, key is the key sent, and keys is whether it
// must key.
struct KeyCase {
    const char* name;
    int chooserIndex;
    Qt::Key key;
    bool keys;
};

class KeyboardKey : public Ptt, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(KeyboardKey, OnlyTheChosenKeyKeys)
{
    const KeyCase& c = GetParam();
    keyboardMode(c.chooserIndex);
    // In key mode the button is disabled and focus moves to the port chooser, which receives the
    // key events.
    EXPECT_FALSE(ui().pttButton->isEnabled());
    EXPECT_EQ(window().focusWidget(), ui().keyingPortChooser);
    press(ui().keyingPortChooser, c.key);
    EXPECT_EQ(log.take(), c.keys ? keyed : QStringList());
    release(ui().keyingPortChooser, c.key);
    EXPECT_EQ(log.take(), c.keys ? released : QStringList());
}

// Index 0 selects Control and index 1 selects Insert; the key not chosen does nothing.
INSTANTIATE_TEST_SUITE_P(Table, KeyboardKey,
    ::testing::Values(KeyCase {"CtrlWithCtrl", 0, Qt::Key_Control, true},
        KeyCase {"InsertWithCtrl", 0, Qt::Key_Insert, false},
        KeyCase {"InsertWithInsert", 1, Qt::Key_Insert, true},
        KeyCase {"CtrlWithInsert", 1, Qt::Key_Control, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ptt, HeldKeyKeysOnceAndReleasesOnce)
{
    keyboardMode(0);
    ui().latchCheck->setChecked(true);
    log.clear();
    QWidget* target = ui().keyingPortChooser;
    // The press at 10 keys and latches. The repeat press at 40, the paired release and press at
    // 70, the repeat release at 100 and the final release at 130 must change nothing.
    sendKey(target, QEvent::KeyPress, Qt::Key_Control, false, 10);
    sendKey(target, QEvent::KeyPress, Qt::Key_Control, true, 40);
    // X11 repeats as release/press pairs; one the toolkit did not pair shares its time stamp.
    sendKey(target, QEvent::KeyRelease, Qt::Key_Control, false, 70);
    sendKey(target, QEvent::KeyPress, Qt::Key_Control, false, 70);
    sendKey(target, QEvent::KeyRelease, Qt::Key_Control, true, 100);
    sendKey(target, QEvent::KeyRelease, Qt::Key_Control, false, 130);
    EXPECT_EQ(log.take(), keyed) << "a held key in P.T.T. Fijo latches once";
    EXPECT_TRUE(line().isLatched());
    // A new press at 500, after the key has come up, releases and unlatches.
    sendKey(target, QEvent::KeyPress, Qt::Key_Control, false, 500);
    sendKey(target, QEvent::KeyRelease, Qt::Key_Control, false, 600);
    EXPECT_EQ(log.take(), released);
    EXPECT_FALSE(line().isLatched());
}

TEST_F(Ptt, NoPortShowsMessageAOnEveryOperatorPath)
{
    serial.failOpen("ttyUSB0", "No such file or directory");
    QTest::mousePress(ui().pttButton, Qt::LeftButton);
    QTest::mouseRelease(ui().pttButton, Qt::LeftButton);
    // The button path warns in Spanish, and nothing is keyed.
    EXPECT_EQ(log.take(), QStringList {"box Error: No se ha detectado ningún puerto COM."});
    keyboardMode(0);
    // Switching the language directly makes the next warning, on the key path, English.
    station().language().setCurrent(Language::English);
    press(ui().keyingPortChooser, Qt::Key_Control);
    EXPECT_EQ(log.take(), QStringList {"box Error: Not detected COM port."});
    EXPECT_FALSE(line().isLatched());
    EXPECT_FALSE(ui().txLamp->isLit());
}

// keyMode and repeaterOnly set up the case. The four Enabled flags are the controls' states
// expected afterwards, latchedAfter is the line's latch, and events is what the switch logs.
struct ModeCase {
    const char* name;
    bool keyMode;
    bool repeaterOnly;
    bool buttonEnabled;
    bool keyModeEnabled;
    bool fixedEnabled;
    bool voxEnabled;
    bool latchedAfter;
    QStringList events;
};

class RepeaterOnly : public Ptt, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(RepeaterOnly, SetsTheOtherModesAsItsTableSays)
{
    const ModeCase& c = GetParam();
    if (c.keyMode)
        keyboardMode(0);
    ui().latchCheck->setChecked(true);
    line().key();
    // The line is keyed and latched before repeater-only mode is touched.
    line().latch();
    log.clear();
    ui().playOnlyCheck->setChecked(true);
    // Turning it off right after on gives the "OffAgain" case.
    if (!c.repeaterOnly)
        ui().playOnlyCheck->setChecked(false);
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(ui().pttButton->isEnabled(), c.buttonEnabled);
    EXPECT_EQ(ui().keyboardCheck->isEnabled(), c.keyModeEnabled);
    EXPECT_EQ(ui().latchCheck->isEnabled(), c.fixedEnabled);
    EXPECT_EQ(ui().voxCheck->isEnabled(), c.voxEnabled);
    // Every case ends with both key mode and P.T.T. Fijo unchecked.
    EXPECT_FALSE(ui().keyboardCheck->isChecked());
    EXPECT_FALSE(ui().latchCheck->isChecked());
    EXPECT_EQ(line().isLatched(), c.latchedAfter);
    EXPECT_EQ(window().focusWidget(),
        c.buttonEnabled ? static_cast<QWidget*>(ui().pttButton) : ui().keyingPortChooser);
}

// With key mode on, repeater-only mode releases the latched line with beeps. Without key mode the
// latch stays. While on, the button, key mode, P.T.T. Fijo and vox are disabled. Turned off again,
// all four come back and the line ends unlatched, with nothing logged.
INSTANTIATE_TEST_SUITE_P(Table, RepeaterOnly,
    ::testing::Values(
        ModeCase {"OnWithKeyMode", true, true, false, false, false, false, false, released},
        ModeCase {"OnWithoutKeyMode", false, true, false, false, false, false, true, {}},
        ModeCase {"OffAgain", false, false, true, true, true, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ptt, KeyModeOffReleasesAndGivesTheButtonBack)
{
    keyboardMode(0);
    line().key();
    log.clear();
    // Turning key mode off releases the keyed line and gives focus back to the enabled button.
    ui().keyboardCheck->setChecked(false);
    EXPECT_EQ(log.take(), released);
    EXPECT_TRUE(ui().pttButton->isEnabled());
    EXPECT_EQ(window().focusWidget(), ui().pttButton);
}

// Signs that the window can no longer get the release of a button held on it.
void minimize(MainWindow& m)
{
    m.showMinimized();
}
void hide(MainWindow& m)
{
    m.hide();
}
void otherProgramActive(MainWindow&)
{
    // Sends an application-inactive state change to the application, as when another program takes
    // focus.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QApplication::sendEvent(qApp, &inactive);
}

struct LossCase {
    const char* name;
    Qt::MouseButton button;
    bool fixed;
    // lose is the sign applied to the window while the button is held.
    std::function<void(MainWindow&)> lose;
};

class WindowLosesAHeldButton : public Ptt, public ::testing::WithParamInterface<LossCase> { };

// Released as a release on the button would, once, whatever else comes after: the other signs,
// and the release itself if the window gets it after all.
TEST_P(WindowLosesAHeldButton, ReleasesItAsTheButtonWouldOnce)
{
    const LossCase& c = GetParam();
    ui().latchCheck->setChecked(c.fixed);
    QTest::mousePress(ui().pttButton, c.button);
    ASSERT_TRUE(ui().txLamp->isLit());
    log.clear();
    c.lose(window());
    QCoreApplication::processEvents(); // told outside the event that showed it
    // Momentary: released once with beeps. Latched: nothing is logged.
    EXPECT_EQ(log.take(), c.fixed ? QStringList() : released);
    EXPECT_FALSE(ui().pttButton->isDown());
    // All three signs follow, and none may release again.
    for (const auto& sign : {minimize, hide, otherProgramActive})
        sign(window());
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(), QStringList()) << "released again by another sign";
    window().showNormal();
    QCoreApplication::processEvents();
    if (!c.fixed)
        line().key(); // another trigger keys meanwhile
    log.clear();
    // The late release must not end the other trigger's keying, nor the latched line kept from the
    // start.
    QTest::mouseRelease(ui().pttButton, c.button);
    EXPECT_EQ(log.take(), QStringList()) << "released again by the late release";
    EXPECT_TRUE(ui().txLamp->isLit());
}

INSTANTIATE_TEST_SUITE_P(Table, WindowLosesAHeldButton,
    ::testing::Values(LossCase {"Minimized", Qt::LeftButton, false, minimize},
        LossCase {"Hidden", Qt::LeftButton, false, hide},
        LossCase {"OtherProgramActive", Qt::LeftButton, false, otherProgramActive},
        LossCase {"RightButtonMinimized", Qt::RightButton, false, minimize},
        LossCase {"LatchedStaysKeyed", Qt::LeftButton, true, minimize}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ptt, FixedModeEndsTheLoopAndFocusesTheButton)
{
    // Enabled by hand, since no message is loaded.
    ui().repeatCheck->setEnabled(true);
    ui().repeatCheck->setChecked(true);
    ui().latchCheck->setChecked(true);
    // Checking P.T.T. Fijo unchecks repeat and focuses the button, but latches nothing by itself.
    EXPECT_FALSE(ui().repeatCheck->isChecked());
    EXPECT_EQ(window().focusWidget(), ui().pttButton);
    EXPECT_FALSE(line().isLatched());
}

} // namespace

namespace {

TEST_F(Ptt, DisabledButtonTakesNoClicks)
{
    keyboardMode(0);
    ASSERT_FALSE(ui().pttButton->isEnabled());
    QTest::mousePress(ui().pttButton, Qt::LeftButton);
    QTest::mouseRelease(ui().pttButton, Qt::LeftButton);
    // The right button is pressed as well: a disabled button takes neither.
    QTest::mousePress(ui().pttButton, Qt::RightButton);
    EXPECT_EQ(log.take(), QStringList());
}

TEST_F(Ptt, MicrophoneThatCannotStartKeysNothingAndHoldsBackNoRelease)
{
    ui().micMuteCheck->setChecked(true);
    audio.failToOpen("Default");
    // Unmuted, the microphone fails to start and stays stopped.
    EXPECT_THROW(station().audio().setMicrophoneMuted(false), platform::Error);
    log.clear();
    const QString failure
        = "box Error: The audio device \"Default\" cannot be opened: the device is not available";
    // The press opens the port, closes it again when the microphone fails, and shows the box.
    QTest::mousePress(ui().pttButton, Qt::LeftButton);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "close ttyUSB0", failure}))
        << "the box swallows the button's release: nothing may be keyed after it";
    line().key();
    log.clear();
    // The line keyed meanwhile is released with beeps before the box appears.
    release(ui().pttButton, Qt::Key_A);
    EXPECT_EQ(log.take(), released + QStringList {failure}) << "released first, shown once";
    EXPECT_FALSE(ui().txLamp->isLit());
}

// A spot of the window's own surface: inside a layout widget, over no control.
QPoint backgroundSpot(QWidget* central, QWidget** surface)
{
    // Scans the central widget every second pixel for a direct child that is a plain QWidget, with
    // no control under that point.
    for (int y = 0; y < central->height(); y += 2) {
        for (int x = 0; x < central->width(); x += 2) {
            QWidget* under = central->childAt(x, y);
            // Comparing metaObject to QWidget's own leaves out subclasses, such as buttons and
            // labels.
            if (under && under->metaObject() == &QWidget::staticMetaObject
                && under->parentWidget() == central) {
                const QPoint local = under->mapFrom(central, QPoint(x, y));
                if (!under->childAt(local)) {
                    *surface = under;
                    return local;
                }
            }
        }
    }
    // Returns a null point and leaves surface untouched, which the caller's ASSERT_NE reports.
    return {};
}

TEST_F(Ptt, RightClickOnTheWindowSurfaceStopsTheMessage)
{
    fileDialogs.chooseNext(TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
    ui().loadMessageActions[0]->trigger();
    ui().messageButtons[0]->click();
    const MessageDeck& messages = station().messages();
    const AudioChains& audio = station().audio();
    ASSERT_TRUE(messages.isPlaying());
    ASSERT_EQ(audio.radioOutput().input(), audio.messageChainEnd());
    QWidget* surface = nullptr;
    const QPoint spot = backgroundSpot(window().centralWidget(), &surface);
    ASSERT_NE(surface, nullptr);
    // A left press on the surface leaves the message playing.
    QTest::mousePress(surface, Qt::LeftButton, {}, spot);
    EXPECT_TRUE(messages.isPlaying()) << "the left button on the surface reaches no handler";
    // A right press stops the message and returns the radio to the microphone chain.
    QTest::mousePress(surface, Qt::RightButton, {}, spot);
    EXPECT_FALSE(messages.isPlaying());
    EXPECT_EQ(audio.radioOutput().input(), audio.microphoneChainEnd());
}

} // namespace
