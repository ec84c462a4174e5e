#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "dialogs/HotKeyList.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

using platform::ModControl;
using platform::VkEscape;
using platform::VkHome;

const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};
const QString txBalloon = "balloon Vexolan: En emisión(TX).\nBroadcasting(TX).";
const QString rxBalloon = "balloon Vexolan: En recepción(RX).\nIn reception(RX).";

class TrayAndHotKeys : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(false);
    }
    MainWindow& main() { return station(); }

    void minimize()
    {
        main().showMinimized();
        QCoreApplication::processEvents();
    }
    void hideWithTheTrayIcon()
    {
        tray.press(Qt::LeftButton);
        tray.release(Qt::LeftButton);
    }
    void loadMessages()
    {
        const QString file = TestMedia::tone("uno.wav", 10.0, 44100, 2, "pcm_s16le");
        for (int slot = 0; slot < 3; ++slot) {
            fileDialogs.chooseNext(file);
            main().loadMessageActions[slot]->trigger();
        }
        log.clear();
    }
    void esc() { hotKeys.press(0, VkEscape); }
    void setRogerBeep(bool lit) { main().rogerBeepLamp->setLit(lit); }
};

enum class WindowState { Shown, HiddenByTray, Minimized };

const char* stateName(WindowState state)
{
    const char* const names[] = {"Shown", "HiddenByTray", "Minimized"};
    return names[int(state)];
}

struct HotKeyCase {
    const char* name;
    WindowState state;
    unsigned modifiers;
    int virtualKey;
    QStringList expected;
};

class HotKeyTable : public TrayAndHotKeys, public ::testing::WithParamInterface<HotKeyCase> { };

TEST_P(HotKeyTable, ActsOnlyWhileMinimized)
{
    const HotKeyCase& c = GetParam();
    loadMessages();
    if (c.state == WindowState::Minimized)
        minimize();
    else if (c.state == WindowState::HiddenByTray)
        hideWithTheTrayIcon();
    log.clear();
    hotKeys.press(c.modifiers, c.virtualKey);
    EXPECT_EQ(log.take(), c.expected);
}

std::vector<HotKeyCase> hotKeyCases()
{
    const QStringList message {"radio <- message", "tone 1000 50", "open ttyUSB0", "RTS on"};
    struct Key {
        const char* name;
        unsigned modifiers;
        int virtualKey;
        QStringList whenMinimized;
    };
    const Key keys[] = {
        {"Esc", 0, VkEscape, {"open ttyUSB0", "RTS on", txBalloon}},
        {"Ctrl1", ModControl, 49, message},
        {"Ctrl2", ModControl, 50, message},
        {"Ctrl3", ModControl, 51, message},
        {"CtrlHome", ModControl, VkHome, {"balloon Vexolan: Repetir On.\nRepeat On."}},
    };
    std::vector<HotKeyCase> cases;
    for (const Key& key : keys) {
        cases.push_back({key.name, WindowState::Shown, key.modifiers, key.virtualKey, {}});
        cases.push_back({key.name, WindowState::HiddenByTray, key.modifiers, key.virtualKey, {}});
        cases.push_back(
            {key.name, WindowState::Minimized, key.modifiers, key.virtualKey, key.whenMinimized});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, HotKeyTable, ::testing::ValuesIn(hotKeyCases()),
    [](const auto& info) { return std::string(info.param.name) + stateName(info.param.state); });

// The hot key's own key release reaches the window in the tray; it must not end the message.
TEST_F(TrayAndHotKeys, KeysReachingTheWindowInTheTrayAreIgnored)
{
    loadMessages();
    minimize();
    hotKeys.press(ModControl, 49);
    ASSERT_TRUE(main().messagePlaying);
    QTest::keyRelease(&main(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyRelease(&main(), Qt::Key_Control);
    EXPECT_TRUE(main().messagePlaying);
    EXPECT_TRUE(main().keyingPort->connected());
}

TEST_F(TrayAndHotKeys, EscLatchesAndReleasesWithTheRogerBeep)
{
    setRogerBeep(true);
    minimize();
    esc();
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", txBalloon}));
    EXPECT_TRUE(main().pttLatched);
    EXPECT_TRUE(main().txClockTimer->isEnabled());
    clock.advance(3000);
    esc();
    EXPECT_EQ(log.take(), rogerBeep + QStringList({"close ttyUSB0", rxBalloon}));
    EXPECT_FALSE(main().pttLatched);
    EXPECT_FALSE(main().txClockTimer->isEnabled());
    EXPECT_EQ(main().txSeconds, 1);
}

// Another trigger's release ends the Esc latch too: the next Esc keys again.
TEST_F(TrayAndHotKeys, EscKeysAgainWhenAnotherTriggerReleasedTheLatch)
{
    setRogerBeep(true);
    minimize();
    esc();
    main().keyingPort->close();
    EXPECT_FALSE(main().pttLatched);
    log.clear();
    esc();
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", txBalloon}));
}

struct FailedEscCase {
    const char* name;
    bool rts;
    const char* box;
};

class FailedEsc : public TrayAndHotKeys, public ::testing::WithParamInterface<FailedEscCase> { };

TEST_P(FailedEsc, ShowsTheLineTextAndLeavesNothingCounting)
{
    (GetParam().rts ? main().rtsRadio : main().dtrRadio)->setChecked(true);
    serial.failOpen("ttyUSB0", "Device or resource busy");
    minimize();
    log.clear();
    esc();
    EXPECT_EQ(log.take(), QStringList {QString::fromUtf8(GetParam().box)});
    EXPECT_FALSE(main().pttLatched) << "the next Esc tries again";
    EXPECT_FALSE(main().txClockTimer->isEnabled());
    EXPECT_EQ(main().txSeconds, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedEsc,
    ::testing::Values(
        FailedEscCase {"Rts", true,
            "box Error: No se ha detectado ningún puerto COM.\nNot detected COM port."},
        FailedEscCase {"Dtr", false,
            "box Error: No se ha detectado ningún puerto COM.\nNot detected COM port"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayAndHotKeys, LatchIsSharedWithPttFijo)
{
    main().latchCheck->setChecked(true);
    minimize();
    esc();
    log.clear();
    main().onPttButtonPressed(); // finds the latch set: releases
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(main().pttLatched);
    EXPECT_FALSE(main().txClockTimer->isEnabled()) << "the clock ends with the latch";
    main().onPttButtonPressed(); // latches
    log.clear();
    esc(); // releases the latch "P.T.T. Fijo" set
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", rxBalloon}));
    EXPECT_FALSE(main().pttLatched);
}

TEST_F(TrayAndHotKeys, TimeOutBeepsAfterNinetySecondsAndWarnsOnceAtOneEighty)
{
    const QStringList threeBeeps {"tone 1000 50", "tone 1000 50", "tone 1000 50"};
    const QString warning = "box Vexolan: ¡¡Atención!!\nEquipo en emisión.\nUna emisión "
                            "prolongada puede causar daños en el equipo.";
    minimize();
    esc();
    log.clear();
    clock.advance(89'000);
    EXPECT_EQ(main().txSeconds, 90);
    EXPECT_EQ(log.take(), QStringList {}) << "no beep at the 89th tick";
    clock.advance(1000);
    EXPECT_EQ(log.take(), threeBeeps) << "the count of 91 beeps";
    clock.advance(88'000);
    log.clear();
    clock.advance(1000);
    EXPECT_EQ(log.take(), threeBeeps + QStringList {warning}) << "the count of 180 warns";
    clock.advance(1000);
    EXPECT_EQ(log.take(), threeBeeps) << "once";
    main().keyingPort->close();
    clock.advance(500); // the tray animation follows the port
    log.clear();
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList {}) << "silent while the port is closed";
}

TEST_F(TrayAndHotKeys, TrayAnimationFollowsTheKeyingPort)
{
    EXPECT_FALSE(main().trayIcon->animate());
    main().keyingPort->open();
    clock.advance(500);
    EXPECT_TRUE(main().trayIcon->animate());
    EXPECT_EQ(main().trayIcon->animateInterval(), 350);
    QList<int> shown;
    for (int step = 0; step < 2; ++step) {
        clock.advance(350);
        shown.append(main().trayIcon->iconIndex());
    }
    EXPECT_TRUE(shown.contains(0) && shown.contains(1)) << "the red and the normal icon in turn";
    main().keyingPort->close();
    clock.advance(500);
    EXPECT_FALSE(main().trayIcon->animate());
    EXPECT_EQ(main().trayIcon->iconIndex(), 1) << "the normal icon";
}

struct RightButtonCase {
    const char* name;
    bool rogerBeepLit;
    QStringList release;
};

class TrayRightButton : public TrayAndHotKeys,
                        public ::testing::WithParamInterface<RightButtonCase> { };

TEST_P(TrayRightButton, KeysWhileHeldAndEndsTheMessage)
{
    setRogerBeep(GetParam().rogerBeepLit);
    loadMessages();
    main().messageButtons[0]->click();
    ASSERT_TRUE(main().messagePlaying);
    log.clear();
    tray.press(Qt::RightButton);
    EXPECT_EQ(log.take(), (QStringList {"radio <- mic", "RTS on"}))
        << "the port was open already; the operator speaks";
    EXPECT_FALSE(main().messagePlaying);
    EXPECT_EQ(main().messageProgressBar->value(), 0);
    EXPECT_TRUE(main().trayIcon->animate());
    tray.release(Qt::RightButton);
    EXPECT_EQ(log.take(), GetParam().release);
    EXPECT_FALSE(main().trayIcon->animate());
    EXPECT_EQ(main().trayIcon->iconIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TrayRightButton,
    ::testing::Values(RightButtonCase {"RogerBeepDark", false, {"close ttyUSB0"}},
        RightButtonCase {"RogerBeepLit", true, rogerBeep + QStringList {"close ttyUSB0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayAndHotKeys, RightButtonHeldWhenTheTrayGoesReleases)
{
    tray.press(Qt::RightButton);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on"}));
    tray.setTrayRunning(false);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

TEST_F(TrayAndHotKeys, RightButtonOnAMissingPortReportsOnce)
{
    serial.failOpen("ttyUSB0", "No such file or directory");
    tray.press(Qt::RightButton);
    const QStringList events = log.take();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith("box Error: ")) << events[0].toStdString();
    EXPECT_FALSE(main().trayIcon->animate());
}

TEST_F(TrayAndHotKeys, LeftButtonHidesWithoutMinimizingAndDoubleClickReturns)
{
    main().micGainSlider->setValue(5); // stored: 20
    hideWithTheTrayIcon();
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(main().isMinimized());
    tray.doubleClick(Qt::LeftButton);
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(main().isMinimized());
    EXPECT_EQ(main().micGainSlider->value(), 20) << "the return re-applies the stored settings";
}

TEST_F(TrayAndHotKeys, DoubleClickOnTheShownWindowLeavesTheControls)
{
    main().micGainSlider->setValue(5);
    tray.doubleClick(Qt::RightButton);
    tray.release(Qt::RightButton);
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().micGainSlider->value(), 5);
}

TEST_F(TrayAndHotKeys, MinimizingHidesOnlyWhereATrayShowsTheIcon)
{
    minimize();
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(main().isMinimized());
    tray.doubleClick(Qt::LeftButton);
    tray.setTrayRunning(false);
    minimize();
    EXPECT_TRUE(main().isVisible()) << "the task bar keeps it";
    EXPECT_TRUE(main().isMinimized());
}

TEST_F(TrayAndHotKeys, StayOnTopOnAndOffLeavesTheControlsAsSet)
{
    main().micGainSlider->setValue(5);
    main().latchCheck->setChecked(true);
    main().stayOnTopAction->trigger();
    EXPECT_TRUE(main().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(main().isVisible());
    main().normalWindowAction->trigger();
    EXPECT_FALSE(main().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(main().normalWindowAction->isChecked());
    EXPECT_FALSE(main().stayOnTopAction->isChecked());
    EXPECT_EQ(main().micGainSlider->value(), 5);
    EXPECT_TRUE(main().latchCheck->isChecked());
}

TEST_F(TrayAndHotKeys, HotKeyListShowsItsFiveLines)
{
    main().hotKeysAction->trigger();
    ASSERT_TRUE(hotKeyList->isVisible());
    EXPECT_FALSE(hotKeyList->isModal());
    EXPECT_EQ(hotKeyList->windowTitle(), "HotKeys");
    QStringList lines;
    for (const QLabel* label : hotKeyList->findChildren<QLabel*>())
        lines.append(label->text());
    EXPECT_EQ(lines,
        (QStringList {"Esc(Minzdo)....................PTT", "Ctrl+1(Minzdo).....Mensaje Uno",
            "Ctrl+2(Minzdo).....Mensaje Dos", "Ctrl+3(Minzdo).....Mensaje Tres",
            "Ctrl+Inicio(M)....Repetir On/Off"}));
}

} // namespace
