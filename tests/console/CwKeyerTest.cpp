/*
 * Console tests of CW keying, run on a station started on a serial port whose opens, line settings
 * and closes are logged together with tones and boxes. Key events go to the keying port chooser
 * with rising timestamps, and the fake clock is advanced by hand. Each test compares the log taken
 * since the last clear. Table-driven cases cover switching CW mode over each other way of
 * transmitting, the element each key sends, the release clock's timing and the tone dialog.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// The roger beep as logged: 1000 Hz tones of 350, 175 and 350 ms, which come before the close
// whenever a release sounds it.
const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

class Cw : public StationFixture {
public:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    KeyingLine& line() { return station().keyingLine(); }

    void key(QEvent::Type type, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        bool autoRepeat = false)
    {
        // Period and minus carry their character as the event text; any other key carries none.
        const QString text = qtKey == Qt::Key_Period ? "." : qtKey == Qt::Key_Minus ? "-" : "";
        QKeyEvent event(type, qtKey, modifiers, text, autoRepeat);
        // Each event its own time, as the window system gives them.
        event.setTimestamp(++keyTime_);
        QApplication::sendEvent(ui().keyingPortChooser, &event);
    }
    // A key pressed and let go.
    void tap(Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        key(QEvent::KeyPress, qtKey, modifiers);
        key(QEvent::KeyRelease, qtKey, modifiers);
    }
    void switchCw() { ui().cwModeAction->trigger(); }
    // CW mode on, with the release of the first switching-on behind it.
    void cwModeSettled()
    {
        switchCw();
        // 2500 ms passes the first switching-on's release at its second tick, 2000 ms, and leaves
        // the clock half a second after a tick, the phase the release tests count from.
        clock.advance(2500);
        log.clear();
    }
    void keyboardMode()
    {
        // Registered before the check, which opens the modal; activated is emitted by hand because
        // setCurrentIndex emits only currentIndexChanged, not this user-choice signal.
        modals.whileOpen([](QDialog& dialog) {
            auto* keyCombo = dialog.findChild<QComboBox*>("keyCombo");
            keyCombo->setCurrentIndex(0);
            emit keyCombo->activated(0);
        });
        ui().keyboardCheck->setChecked(true);
    }
    void loadMessage()
    {
        // A one-second stereo 16-bit tone at 44100 Hz is handed to the next file dialog, which
        // Mensaje Uno's load action then opens.
        fileDialogs.chooseNext(TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
        ui().loadMessageActions[0]->trigger();
    }
    ulong keyTime_ = 0;
    // Takes the whole log and keeps the box entries, so each call counts only the boxes since the
    // previous take.
    QStringList boxes() { return log.take().filter(QRegularExpression(QStringLiteral("^box "))); }
};

// The controls CW mode takes over, in the order it does.
std::vector<QWidget*> lockedControls(ConsoleView& m)
{
    return {m.pttButton, m.latchCheck, m.playOnlyCheck, m.repeatCheck, m.messageButtons[0],
        m.messageButtons[1], m.messageButtons[2], m.secondsLabel, m.countdownLabel, m.secondsEdit,
        m.keyboardCheck, m.voxCheck};
}

// A state to switch CW mode from: its setup, the log switching on must give, and whether the
// repeat controls come back enabled on switching off.
struct ModeCase {
    const char* name;
    std::function<void(Cw&)> before;
    // The nested runs of the handlers of the boxes switching on unchecks.
    QStringList switchingOn;
    bool repeatControlsBack;
};

class CwModeSwitch : public Cw, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(CwModeSwitch, TakesTheOtherWaysToTransmitAndGivesThemBack)
{
    const ModeCase& c = GetParam();
    c.before(*this);
    log.clear();
    switchCw();
    EXPECT_EQ(log.take(), c.switchingOn);
    EXPECT_TRUE(ui().cwLamp->isLit());
    EXPECT_FALSE(ui().txLamp->isLit());
    for (QWidget* control : lockedControls(ui()))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (QCheckBox* box :
        {ui().latchCheck, ui().playOnlyCheck, ui().repeatCheck, ui().keyboardCheck, ui().voxCheck})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(ui().rogerBeepLamp->isLit());
    EXPECT_FALSE(ui().rogerBeepAction->isChecked());
    EXPECT_TRUE(ui().tuneCheck->isEnabled());
    // The release clock runs: another trigger's keying ends at its second tick.
    line().key();
    clock.advance(2000);
    // The port opens for this keying and closes at the second tick, with no roger beep.
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", "close ttyUSB0"}));

    switchCw();
    // The earlier keying is already released, so switching off logs nothing; every locked control
    // returns except the repeat group, which returns only when repeatControlsBack is set.
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_FALSE(ui().cwLamp->isLit());
    for (QWidget* control : lockedControls(ui())) {
        const bool repeatControl = control == ui().repeatCheck || control == ui().secondsLabel
            || control == ui().countdownLabel || control == ui().secondsEdit;
        EXPECT_EQ(control->isEnabled(), !repeatControl || c.repeatControlsBack)
            << control->objectName().toStdString();
    }
    EXPECT_EQ(window().focusWidget(), ui().pttButton);
    EXPECT_FALSE(ui().rogerBeepLamp->isLit()) << "the roger beep stays off";
    EXPECT_FALSE(ui().repeatCheck->isChecked());
}

// Switching CW on releases a keyboard or latched-PTT keying with the roger beep and a VOX keying
// with a plain close; idle, play-only and repeat states log nothing.
INSTANTIATE_TEST_SUITE_P(Table, CwModeSwitch,
    ::testing::Values(ModeCase {"Idle", [](Cw&) {}, {}, false},
        ModeCase {"PlayOnly", [](Cw& t) { t.ui().playOnlyCheck->setChecked(true); }, {}, false},
        ModeCase {"KeyboardKeyHeld",
            [](Cw& t) {
                t.keyboardMode();
                t.key(QEvent::KeyPress, Qt::Key_Control);
            },
            rogerBeep + QStringList {"close ttyUSB0"}, false},
        ModeCase {"LatchedPtt",
            [](Cw& t) {
                t.ui().latchCheck->setChecked(true);
                QTest::mouseClick(t.ui().pttButton, Qt::LeftButton);
            },
            rogerBeep + QStringList {"close ttyUSB0"}, false},
        ModeCase {"VoxKeyed",
            [](Cw& t) {
                t.ui().voxCheck->setChecked(true);
                t.line().key();
            },
            {"close ttyUSB0"}, false},
        ModeCase {"RepeatLoop",
            [](Cw& t) {
                t.loadMessage();
                // The message and the seconds are set before the repeat box is checked; only this
                // case gets the repeat controls back after switching off.
                t.ui().secondsEdit->setText("5");
                t.ui().repeatCheck->setChecked(true);
            },
            {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ElementCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool dtr;
    QStringList events;
};

class CwElement : public Cw, public ::testing::WithParamInterface<ElementCase> { };

TEST_P(CwElement, KeysTheLineForItsTone)
{
    const ElementCase& c = GetParam();
    if (c.dtr)
        ui().dtrRadio->setChecked(true);
    cwModeSettled();
    tap(c.key, c.modifiers);
    EXPECT_EQ(log.take(), c.events);
}

// A dot sounds 800 Hz for 175 ms and a dash 350 ms, on RTS or DTR as the radio button chooses;
// Shift still gives a dot, while keypad keys and other keys send nothing.
INSTANTIATE_TEST_SUITE_P(Table, CwElement,
    ::testing::Values(ElementCase {"DotOnRts", Qt::Key_Period, Qt::NoModifier, false,
                          {"open ttyUSB0", "RTS on", "tone 800 175"}},
        ElementCase {"DashOnRts", Qt::Key_Minus, Qt::NoModifier, false,
            {"open ttyUSB0", "RTS on", "tone 800 350"}},
        ElementCase {"DotOnDtr", Qt::Key_Period, Qt::NoModifier, true,
            {"open ttyUSB0", "DTR on", "tone 800 175"}},
        ElementCase {"DashOnDtr", Qt::Key_Minus, Qt::NoModifier, true,
            {"open ttyUSB0", "DTR on", "tone 800 350"}},
        ElementCase {"ShiftedDot", Qt::Key_Period, Qt::ShiftModifier, false,
            {"open ttyUSB0", "RTS on", "tone 800 175"}},
        ElementCase {"KeypadDot", Qt::Key_Period, Qt::KeypadModifier, false, {}},
        ElementCase {"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, false, {}},
        ElementCase {"OtherKey", Qt::Key_K, Qt::NoModifier, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cw, NoElementOutsideCwMode)
{
    // Outside CW mode, a dot or dash neither opens the port nor sounds.
    tap(Qt::Key_Period);
    tap(Qt::Key_Minus);
    EXPECT_EQ(log.take(), QStringList());
}

class CwRelease : public Cw, public ::testing::WithParamInterface<bool> { };

// The timer's phase is its own: an element half a second after a tick is released at the
// second tick after it, 1.5 s after the element.
TEST_P(CwRelease, ComesAtTheSecondTickAfterTheLastElement)
{
    const bool rogerBeepOn = GetParam();
    cwModeSettled();
    if (rogerBeepOn)
        ui().rogerBeepAction->trigger();
    // Settled at 2500 ms, the dot goes at 2500 and the dash at 3500; ticks fall at 4000 and 5000,
    // so the release comes at 5000, just after the 1499 ms below.
    tap(Qt::Key_Period);
    clock.advance(1000);
    tap(Qt::Key_Minus);
    // The second element logs RTS on again but no second open: the port stays open between
    // elements.
    EXPECT_EQ(log.take(),
        QStringList({"open ttyUSB0", "RTS on", "tone 800 175", "RTS on", "tone 800 350"}));
    clock.advance(1499);
    EXPECT_EQ(log.take(), QStringList()) << "held between and after the elements";
    EXPECT_TRUE(ui().txLamp->isLit());
    clock.advance(1);
    EXPECT_EQ(
        log.take(), (rogerBeepOn ? rogerBeep : QStringList()) + QStringList {"close ttyUSB0"});
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList()) << "one release per element";
}

INSTANTIATE_TEST_SUITE_P(RogerBeep, CwRelease, ::testing::Bool());

TEST_F(Cw, FirstSwitchingOnReleasesAtTheSecondTick)
{
    // A line keyed before CW mode is released by the first switching-on's clock at its second
    // tick, 2000 ms later.
    line().key();
    switchCw();
    log.clear();
    clock.advance(1999);
    EXPECT_TRUE(ui().txLamp->isLit());
    clock.advance(1);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

// Switching off stops the clock: switched on again, it ticks in the phase of that switching.
TEST_F(Cw, SwitchingOnAgainStartsTheReleaseClockAfresh)
{
    cwModeSettled(); // half a second after a tick
    // Off at 2500 and on again at 2800, with the dot at 2800: the fresh clock ticks at 3800 and
    // 4800, while the old phase would release at 4000.
    switchCw();
    clock.advance(300);
    switchCw();
    tap(Qt::Key_Period);
    log.clear();
    clock.advance(1999);
    EXPECT_TRUE(ui().txLamp->isLit()) << "a clock left running would have released already";
    clock.advance(1);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

TEST_F(Cw, HeldKeySendsAnElementForEveryRepeatAndItsReleaseKeepsTheLine)
{
    cwModeSettled();
    key(QEvent::KeyPress, Qt::Key_Period);
    // Each auto-repeated press sends its own dot and asserts RTS again; letting the key go does
    // not release the line.
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Period);
    EXPECT_EQ(log.take(),
        QStringList({"open ttyUSB0", "RTS on", "tone 800 175", "RTS on", "tone 800 175", "RTS on",
            "tone 800 175"}));
    EXPECT_TRUE(ui().txLamp->isLit());
}

class CwPendingRelease : public Cw, public ::testing::WithParamInterface<bool> { };

TEST_P(CwPendingRelease, SwitchingOffReleasesNowAndOnlyOnce)
{
    const bool rogerBeepOn = GetParam();
    cwModeSettled();
    if (rogerBeepOn)
        ui().rogerBeepAction->trigger();
    tap(Qt::Key_Minus);
    // Half a second into the pending release, switching off releases at once, with the roger beep
    // when it is on.
    clock.advance(500);
    log.clear();
    switchCw();
    EXPECT_EQ(
        log.take(), (rogerBeepOn ? rogerBeep : QStringList()) + QStringList {"close ttyUSB0"});
    // A later manual keying outlives a switching on and 5000 ms: the pending release was spent by
    // the switching off and does not run again.
    line().key();
    switchCw();
    clock.advance(5000);
    EXPECT_TRUE(ui().txLamp->isLit()) << "the element's release has happened already";
}

INSTANTIATE_TEST_SUITE_P(RogerBeep, CwPendingRelease, ::testing::Bool());

TEST_F(Cw, SwitchingOffWithNothingPendingReleasesNothing)
{
    cwModeSettled();
    // The first switching-on's release is behind; a manual keying leaves no element pending, so
    // switching off leaves the line keyed.
    line().key();
    log.clear();
    switchCw();
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_TRUE(ui().txLamp->isLit());
}

TEST_F(Cw, PortThatCannotOpenIsShownOncePerPress)
{
    cwModeSettled();
    // Every open fails here: a press with its two auto-repeats gives one box, a second tap one
    // more, and the line never keys.
    serial.failOpen("ttyUSB0", "Device or resource busy");
    key(QEvent::KeyPress, Qt::Key_Period);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Period);
    EXPECT_EQ(boxes().size(), 1);
    tap(Qt::Key_Minus);
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_FALSE(ui().txLamp->isLit());
    // The failure is cleared and the line keyed by hand; with no element sent, nothing releases
    // it.
    serial.failOpen("ttyUSB0", {});
    line().key();
    clock.advance(5000);
    EXPECT_TRUE(ui().txLamp->isLit()) << "no element was sent: the clock has nothing to release";
}

struct ToneCase {
    const char* name;
    std::function<void(QDialog&)> inDialog;
    int toneHz;
};

QComboBox* toneCombo(const QDialog& dialog)
{
    return dialog.findChild<QComboBox*>("toneCombo");
}

QPushButton* okButton(const QDialog& dialog)
{
    return dialog.findChild<QPushButton*>("okButton");
}

class CwTone : public Cw, public ::testing::WithParamInterface<ToneCase> { };

TEST_P(CwTone, ChoiceSetsTheElementsTone)
{
    const ToneCase& c = GetParam();
    // 650 stands as the earlier choice, so the close-box case can show that closing the box keeps
    // it.
    station().cw().setToneHz(650); // an earlier choice
    modals.whileOpen([&c](QDialog& dialog) { c.inDialog(dialog); });
    ui().cwToneAction->trigger();
    EXPECT_EQ(log.take(), QStringList {"modal cwToneDialog"});
    EXPECT_EQ(station().cw().toneHz(), c.toneHz);
    EXPECT_FALSE(topLevelWindow<QDialog>("cwToneDialog").isVisible());
}

ToneCase pick(int index)
{
    static const char* const names[] = {"Index0", "Index1", "Index2", "Index3", "Index4", "Index5",
        "Index6", "Index7", "Index8", "Index9", "Index10"};
    // Index i gives 500 + 50 × i Hz: index 0 is 500 and index 10 is 1000.
    return {names[index],
        [index](QDialog& dialog) {
            toneCombo(dialog)->setCurrentIndex(index);
            okButton(dialog)->click();
        },
        500 + 50 * index};
}

// Typed text that names no item gives 800, while text naming an item takes that item; closing the
// box keeps 650.
INSTANTIATE_TEST_SUITE_P(Table, CwTone,
    ::testing::Values(pick(0), pick(1), pick(2), pick(3), pick(4), pick(5), pick(6), pick(7),
        pick(8), pick(9), pick(10),
        ToneCase {"TypedTextMatchingNothing",
            [](QDialog& dialog) {
                toneCombo(dialog)->setEditText("123");
                okButton(dialog)->click();
            },
            800},
        ToneCase {"TypedTextOfAnItem",
            [](QDialog& dialog) {
                toneCombo(dialog)->setEditText("950");
                okButton(dialog)->click();
            },
            950},
        ToneCase {"CloseBox", [](QDialog& dialog) { dialog.close(); }, 650}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cw, ToneChoiceIsKeptBetweenShowingsAndSoundsInTheElements)
{
    // The dialog first shows 800; index 10 stays selected on the next showing, and a dash then
    // sounds at 1000 Hz.
    EXPECT_EQ(toneCombo(topLevelWindow<QDialog>("cwToneDialog"))->currentText(), "800");
    modals.whileOpen([](QDialog& dialog) {
        toneCombo(dialog)->setCurrentIndex(10);
        okButton(dialog)->click();
    });
    ui().cwToneAction->trigger();
    int shownIndex = -1;
    modals.whileOpen([&](QDialog& dialog) { shownIndex = toneCombo(dialog)->currentIndex(); });
    ui().cwToneAction->trigger();
    EXPECT_EQ(shownIndex, 10);
    cwModeSettled();
    tap(Qt::Key_Minus);
    EXPECT_EQ(log.take(), QStringList({"open ttyUSB0", "RTS on", "tone 1000 350"}));
}

} // namespace
