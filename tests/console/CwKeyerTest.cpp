#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "dialogs/CwToneDialog.h"
#include "dialogs/KeyboardKeyDialog.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/Timer.h"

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

const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

class Cw : public StationFixture {
public:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    MainWindow& main() { return station(); }

    void key(QEvent::Type type, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        bool autoRepeat = false)
    {
        const QString text = qtKey == Qt::Key_Period ? "." : qtKey == Qt::Key_Minus ? "-" : "";
        QKeyEvent event(type, qtKey, modifiers, text, autoRepeat);
        // Each event its own time, as the window system gives them.
        event.setTimestamp(++keyTime_);
        QApplication::sendEvent(main().keyingPortChooser, &event);
    }
    // A key pressed and let go.
    void tap(Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        key(QEvent::KeyPress, qtKey, modifiers);
        key(QEvent::KeyRelease, qtKey, modifiers);
    }
    void switchCw() { main().cwModeAction->trigger(); }
    // CW mode on, with the release of the first switching-on behind it.
    void cwModeSettled()
    {
        switchCw();
        clock.advance(2500);
        log.clear();
    }
    void keyboardMode()
    {
        modals.whileOpen([](QDialog&) {
            keyboardKeyDialog->keyCombo->setCurrentIndex(0);
            emit keyboardKeyDialog->keyCombo->activated(0);
        });
        main().keyboardCheck->setChecked(true);
    }
    void loadMessage()
    {
        fileDialogs.chooseNext(TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"));
        main().loadMessageActions[0]->trigger();
    }
    ulong keyTime_ = 0;
    QStringList boxes() { return log.take().filter(QRegularExpression(QStringLiteral("^box "))); }
};

// The controls CW mode takes over, in the order it does.
std::vector<QWidget*> lockedControls(MainWindow& m)
{
    return {m.pttButton, m.latchCheck, m.playOnlyCheck, m.repeatCheck, m.messageButtons[0],
        m.messageButtons[1], m.messageButtons[2], m.secondsLabel, m.countdownLabel, m.secondsEdit,
        m.keyboardCheck, m.voxCheck};
}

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
    EXPECT_TRUE(main().cwLamp->isLit());
    EXPECT_FALSE(main().txLamp->isLit());
    for (QWidget* control : lockedControls(main()))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (QCheckBox* box : {main().latchCheck, main().playOnlyCheck, main().repeatCheck,
             main().keyboardCheck, main().voxCheck})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(main().rogerBeepLamp->isLit());
    EXPECT_FALSE(main().rogerBeepAction->isChecked());
    EXPECT_TRUE(main().cwReleaseTimer->isEnabled());
    EXPECT_TRUE(main().tuneCheck->isEnabled());

    switchCw();
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_FALSE(main().cwLamp->isLit());
    EXPECT_FALSE(main().cwReleaseTimer->isEnabled());
    for (QWidget* control : lockedControls(main())) {
        const bool repeatControl = control == main().repeatCheck || control == main().secondsLabel
            || control == main().countdownLabel || control == main().secondsEdit;
        EXPECT_EQ(control->isEnabled(), !repeatControl || c.repeatControlsBack)
            << control->objectName().toStdString();
    }
    EXPECT_EQ(main().focusWidget(), main().pttButton);
    EXPECT_FALSE(main().rogerBeepLamp->isLit()) << "the roger beep stays off";
    EXPECT_FALSE(main().repeatCheck->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Table, CwModeSwitch,
    ::testing::Values(ModeCase {"Idle", [](Cw&) {}, {}, false},
        ModeCase {"PlayOnly", [](Cw& t) { t.main().playOnlyCheck->setChecked(true); }, {}, false},
        ModeCase {"KeyboardKeyHeld",
            [](Cw& t) {
                t.keyboardMode();
                t.key(QEvent::KeyPress, Qt::Key_Control);
            },
            rogerBeep + QStringList {"close ttyUSB0"}, false},
        ModeCase {"LatchedPtt",
            [](Cw& t) {
                t.main().latchCheck->setChecked(true);
                QTest::mouseClick(t.main().pttButton, Qt::LeftButton);
            },
            rogerBeep + QStringList {"close ttyUSB0"}, false},
        ModeCase {"VoxKeyed",
            [](Cw& t) {
                t.main().voxCheck->setChecked(true);
                t.main().keyTransmitter(MainWindow::KeyingOpen::Plain);
            },
            {"close ttyUSB0"}, false},
        ModeCase {"RepeatLoop",
            [](Cw& t) {
                t.loadMessage();
                t.main().secondsEdit->setText("5");
                t.main().repeatCheck->setChecked(true);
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
        main().dtrRadio->setChecked(true);
    cwModeSettled();
    tap(c.key, c.modifiers);
    EXPECT_EQ(log.take(), c.events);
}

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
        main().rogerBeepAction->trigger();
    tap(Qt::Key_Period);
    clock.advance(1000);
    tap(Qt::Key_Minus);
    EXPECT_EQ(log.take(),
        QStringList({"open ttyUSB0", "RTS on", "tone 800 175", "RTS on", "tone 800 350"}));
    clock.advance(1499);
    EXPECT_EQ(log.take(), QStringList()) << "held between and after the elements";
    EXPECT_TRUE(main().txLamp->isLit());
    clock.advance(1);
    EXPECT_EQ(
        log.take(), (rogerBeepOn ? rogerBeep : QStringList()) + QStringList {"close ttyUSB0"});
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList()) << "one release per element";
}

INSTANTIATE_TEST_SUITE_P(RogerBeep, CwRelease, ::testing::Bool());

TEST_F(Cw, FirstSwitchingOnReleasesAtTheSecondTick)
{
    main().keyTransmitter(MainWindow::KeyingOpen::Plain);
    switchCw();
    log.clear();
    clock.advance(1999);
    EXPECT_TRUE(main().txLamp->isLit());
    clock.advance(1);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

TEST_F(Cw, HeldKeySendsAnElementForEveryRepeatAndItsReleaseKeepsTheLine)
{
    cwModeSettled();
    key(QEvent::KeyPress, Qt::Key_Period);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Period);
    EXPECT_EQ(log.take(),
        QStringList({"open ttyUSB0", "RTS on", "tone 800 175", "RTS on", "tone 800 175", "RTS on",
            "tone 800 175"}));
    EXPECT_TRUE(main().txLamp->isLit());
}

class CwPendingRelease : public Cw, public ::testing::WithParamInterface<bool> { };

TEST_P(CwPendingRelease, SwitchingOffReleasesNowAndOnlyOnce)
{
    const bool rogerBeepOn = GetParam();
    cwModeSettled();
    if (rogerBeepOn)
        main().rogerBeepAction->trigger();
    tap(Qt::Key_Minus);
    clock.advance(500);
    log.clear();
    switchCw();
    EXPECT_EQ(
        log.take(), (rogerBeepOn ? rogerBeep : QStringList()) + QStringList {"close ttyUSB0"});
    main().keyTransmitter(MainWindow::KeyingOpen::Plain);
    switchCw();
    clock.advance(5000);
    EXPECT_TRUE(main().txLamp->isLit()) << "the element's release has happened already";
}

INSTANTIATE_TEST_SUITE_P(RogerBeep, CwPendingRelease, ::testing::Bool());

TEST_F(Cw, SwitchingOffWithNothingPendingReleasesNothing)
{
    cwModeSettled();
    main().keyTransmitter(MainWindow::KeyingOpen::Plain);
    log.clear();
    switchCw();
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_TRUE(main().txLamp->isLit());
}

TEST_F(Cw, PortThatCannotOpenIsShownOncePerPress)
{
    cwModeSettled();
    const qint32 ticks = main().cwReleaseTicks;
    serial.failOpen("ttyUSB0", "Device or resource busy");
    key(QEvent::KeyPress, Qt::Key_Period);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Period);
    EXPECT_EQ(boxes().size(), 1);
    tap(Qt::Key_Minus);
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_FALSE(main().txLamp->isLit());
    EXPECT_EQ(main().cwReleaseTicks, ticks) << "no element was sent";
}

struct ToneCase {
    const char* name;
    std::function<void(CwToneDialog&)> inDialog;
    int toneHz;
};

class CwTone : public Cw, public ::testing::WithParamInterface<ToneCase> { };

TEST_P(CwTone, ChoiceSetsTheElementsTone)
{
    const ToneCase& c = GetParam();
    main().cwToneHz = 650; // an earlier choice
    modals.whileOpen([&c](QDialog&) { c.inDialog(*cwToneDialog); });
    main().cwToneAction->trigger();
    EXPECT_EQ(log.take(), QStringList {"modal cwToneDialog"});
    EXPECT_EQ(main().cwToneHz, c.toneHz);
    EXPECT_FALSE(cwToneDialog->isVisible());
}

ToneCase pick(int index)
{
    static const char* const names[] = {"Index0", "Index1", "Index2", "Index3", "Index4", "Index5",
        "Index6", "Index7", "Index8", "Index9", "Index10"};
    return {names[index],
        [index](CwToneDialog& dialog) {
            dialog.toneCombo->setCurrentIndex(index);
            dialog.okButton->click();
        },
        500 + 50 * index};
}

INSTANTIATE_TEST_SUITE_P(Table, CwTone,
    ::testing::Values(pick(0), pick(1), pick(2), pick(3), pick(4), pick(5), pick(6), pick(7),
        pick(8), pick(9), pick(10),
        ToneCase {"TypedTextMatchingNothing",
            [](CwToneDialog& dialog) {
                dialog.toneCombo->setEditText("123");
                dialog.okButton->click();
            },
            800},
        ToneCase {"TypedTextOfAnItem",
            [](CwToneDialog& dialog) {
                dialog.toneCombo->setEditText("950");
                dialog.okButton->click();
            },
            950},
        ToneCase {"CloseBox", [](CwToneDialog& dialog) { dialog.close(); }, 650}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cw, ToneChoiceIsKeptBetweenShowingsAndSoundsInTheElements)
{
    EXPECT_EQ(cwToneDialog->toneCombo->currentText(), "800");
    modals.whileOpen([](QDialog&) {
        cwToneDialog->toneCombo->setCurrentIndex(10);
        cwToneDialog->okButton->click();
    });
    main().cwToneAction->trigger();
    int shownIndex = -1;
    modals.whileOpen([&](QDialog&) { shownIndex = cwToneDialog->toneCombo->currentIndex(); });
    main().cwToneAction->trigger();
    EXPECT_EQ(shownIndex, 10);
    cwModeSettled();
    tap(Qt::Key_Minus);
    EXPECT_EQ(log.take(), QStringList({"open ttyUSB0", "RTS on", "tone 1000 350"}));
}

} // namespace
