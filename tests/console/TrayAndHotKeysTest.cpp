/*
 * Tests the console's tray icon and global hot keys on a station whose keying port starts closed.
 * The fixture's helpers minimize the window, hide it with a left click on the tray icon, or load
 * one tone file into all three message slots. Each helper or test clears the event log before the
 * step under test, so that each expectation compares only the port, RTS, tone, balloon and box
 * entries that step adds, in order. A parameter table checks the five hot keys in each window
 * state. Further tests cover the Esc latch and its sharing with the mouse PTT, the transmit
 * timeout, the tray animation, the right-button keying and the window's hiding and return.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/TrayIcon.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

// The three tones a release logs when the roger beep is on, just before the port closes.
const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};
const QString txBalloon = "balloon Vexolan: En emisión(TX).\nBroadcasting(TX).";
const QString rxBalloon = "balloon Vexolan: En recepción(RX).\nIn reception(RX).";

class TrayAndHotKeys : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        // With false, the first keying in these tests logs the port's open before RTS.
        startOnPort(false);
    }
    KeyingLine& line() { return station().keyingLine(); }
    TxTimeout& timeout() { return station().txTimeout(); }

    void minimize()
    {
        window().showMinimized();
        // Lets the minimize's state change be handled before the test presses keys or checks
        // visibility.
        QCoreApplication::processEvents();
    }
    void hideWithTheTrayIcon()
    {
        // A full left click, press then release, is what hides the window without minimizing it.
        tray.press(Qt::LeftButton);
        tray.release(Qt::LeftButton);
    }
    void loadMessages()
    {
        const QString file = TestMedia::tone("uno.wav", 10.0, 44100, 2, "pcm_s16le");
        // Each trigger takes the next file queued on the fake file dialog, so chooseNext must come
        // before every trigger.
        for (int slot = 0; slot < 3; ++slot) {
            fileDialogs.chooseNext(file);
            ui().loadMessageActions[slot]->trigger();
        }
        // Loading logs events of its own; clearing leaves the log to the step under test.
        log.clear();
    }
    void esc() { hotKeys.press(Qt::Key_Escape); }
    void setRogerBeep(bool on) { line().setRogerBeep(on); }
};

enum class WindowState { Shown, HiddenByTray, Minimized };

// The names are indexed by the enum's value, so a new state needs its name at the same position.
const char* stateName(WindowState state)
{
    const char* const names[] = {"Shown", "HiddenByTray", "Minimized"};
    return names[int(state)];
}

struct HotKeyCase {
    const char* name;
    WindowState state;
    QKeyCombination keys;
    // The exact log after the press; an empty list means the key did nothing.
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
    // Minimizing or hiding may log; only the hot key's own events are compared.
    log.clear();
    hotKeys.press(c.keys);
    EXPECT_EQ(log.take(), c.expected);
}

std::vector<HotKeyCase> hotKeyCases()
{
    // Playing a message from a hot key logs the radio switching to the message, a short tone, then
    // the port's open and RTS.
    const QStringList message {"radio <- message", "tone 1000 50", "open ttyUSB0", "RTS on"};
    struct Key {
        const char* name;
        QKeyCombination keys;
        QStringList whenMinimized;
    };
    const Key keys[] = {
        {"Esc", Qt::Key_Escape, {"open ttyUSB0", "RTS on", txBalloon}},
        {"Ctrl1", Qt::CTRL | Qt::Key_1, message},
        {"Ctrl2", Qt::CTRL | Qt::Key_2, message},
        {"Ctrl3", Qt::CTRL | Qt::Key_3, message},
        {"CtrlHome", Qt::CTRL | Qt::Key_Home, {"balloon Vexolan: Repetir On.\nRepeat On."}},
    };
    // Three cases per key, five keys, fifteen cases: only the Minimized case of each key expects
    // any event.
    std::vector<HotKeyCase> cases;
    for (const Key& key : keys) {
        cases.push_back({key.name, WindowState::Shown, key.keys, {}});
        cases.push_back({key.name, WindowState::HiddenByTray, key.keys, {}});
        cases.push_back({key.name, WindowState::Minimized, key.keys, key.whenMinimized});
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
    hotKeys.press(Qt::CTRL | Qt::Key_1);
    ASSERT_TRUE(station().messages().isPlaying());
    // The releases are sent straight to the window, as a tray-hidden window would receive them.
    QTest::keyRelease(&window(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyRelease(&window(), Qt::Key_Control);
    EXPECT_TRUE(station().messages().isPlaying());
    EXPECT_TRUE(line().isKeyed());
}

TEST_F(TrayAndHotKeys, EscLatchesAndReleasesWithTheRogerBeep)
{
    setRogerBeep(true);
    minimize();
    esc();
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", txBalloon}));
    EXPECT_TRUE(line().isLatched());
    EXPECT_TRUE(timeout().isRunning());
    // Three seconds of transmission between the latch and its release, so the timeout has counted
    // before it is reset.
    clock.advance(3000);
    esc();
    EXPECT_EQ(log.take(), rogerBeep + QStringList({"close ttyUSB0", rxBalloon}));
    EXPECT_FALSE(line().isLatched());
    EXPECT_FALSE(timeout().isRunning());
    // Once stopped, the timeout's count is back at its starting value of 1.
    EXPECT_EQ(timeout().seconds(), 1);
}

// Another trigger's release ends the Esc latch too: the next Esc keys again.
TEST_F(TrayAndHotKeys, EscKeysAgainWhenAnotherTriggerReleasedTheLatch)
{
    setRogerBeep(true);
    minimize();
    esc();
    // Closing the port directly stands in here for another trigger's release.
    line().port().close();
    EXPECT_FALSE(line().isLatched());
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
    (GetParam().rts ? ui().rtsRadio : ui().dtrRadio)->setChecked(true);
    // The fake serial layer refuses the port, so Esc only shows a box, in the wording the test
    // expects for the chosen line.
    serial.failOpen("ttyUSB0", "Device or resource busy");
    minimize();
    log.clear();
    esc();
    EXPECT_EQ(log.take(), QStringList {QString::fromUtf8(GetParam().box)});
    EXPECT_FALSE(line().isLatched()) << "the next Esc tries again";
    EXPECT_FALSE(timeout().isRunning());
    EXPECT_EQ(timeout().seconds(), 1);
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
    // With this box checked, mouse PTT presses toggle the same latch Esc sets.
    ui().latchCheck->setChecked(true);
    minimize();
    esc();
    log.clear();
    station().ptt().press(PttKeying::Hand::Mouse); // finds the latch set: releases
    // A release through the mouse PTT logs only the close, with no RX balloon; the Esc release
    // below adds it.
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(line().isLatched());
    EXPECT_FALSE(timeout().isRunning()) << "the clock ends with the latch";
    station().ptt().press(PttKeying::Hand::Mouse); // latches
    log.clear();
    esc(); // releases the latch "P.T.T. Fijo" set
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", rxBalloon}));
    EXPECT_FALSE(line().isLatched());
}

TEST_F(TrayAndHotKeys, TimeOutBeepsAfterNinetySecondsAndWarnsOnceAtOneEighty)
{
    const QStringList threeBeeps {"tone 1000 50", "tone 1000 50", "tone 1000 50"};
    const QString warning = "box Vexolan: ¡¡Atención!!\nEquipo en emisión.\nUna emisión "
                            "prolongada puede causar daños en el equipo.";
    minimize();
    esc();
    log.clear();
    // The count starts at 1 and rises each second: after 89,000 ms it reads 90, and the next tick
    // makes it 91, the first count that beeps.
    clock.advance(89'000);
    EXPECT_EQ(timeout().seconds(), 90);
    EXPECT_EQ(log.take(), QStringList {}) << "no beep at the 89th tick";
    clock.advance(1000);
    EXPECT_EQ(log.take(), threeBeeps) << "the count of 91 beeps";
    // 88 more seconds bring the count to 179, so the next tick is the 180th.
    clock.advance(88'000);
    log.clear();
    clock.advance(1000);
    EXPECT_EQ(log.take(), threeBeeps + QStringList {warning}) << "the count of 180 warns";
    clock.advance(1000);
    EXPECT_EQ(log.take(), threeBeeps) << "once";
    line().port().close();
    // Half a second lets the tray animation follow the closed port before the silence is measured.
    clock.advance(500); // the tray animation follows the port
    log.clear();
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList {}) << "silent while the port is closed";
}

TEST_F(TrayAndHotKeys, TrayAnimationFollowsTheKeyingPort)
{
    EXPECT_FALSE(ui().trayIcon->animate());
    line().port().open();
    // The animation follows the port within half a second of the open.
    clock.advance(500);
    EXPECT_TRUE(ui().trayIcon->animate());
    EXPECT_EQ(ui().trayIcon->animateInterval(), 350);
    QList<int> shown;
    // Two steps of the 350 ms interval must show both icon indexes, 0 and 1.
    for (int step = 0; step < 2; ++step) {
        clock.advance(350);
        shown.append(ui().trayIcon->iconIndex());
    }
    EXPECT_TRUE(shown.contains(0) && shown.contains(1)) << "the red and the normal icon in turn";
    line().port().close();
    clock.advance(500);
    EXPECT_FALSE(ui().trayIcon->animate());
    EXPECT_EQ(ui().trayIcon->iconIndex(), 1) << "the normal icon";
}

struct RightButtonCase {
    const char* name;
    bool rogerBeepLit;
    QStringList release;
};

class TrayRightButton : public TrayAndHotKeys,
                        public ::testing::WithParamInterface<RightButtonCase> { };

// The clicked message has the port open already, so the right button logs no open: it switches the
// radio to the microphone, raises RTS and stops the message, resetting its progress bar.
TEST_P(TrayRightButton, KeysWhileHeldAndEndsTheMessage)
{
    setRogerBeep(GetParam().rogerBeepLit);
    loadMessages();
    ui().messageButtons[0]->click();
    ASSERT_TRUE(station().messages().isPlaying());
    log.clear();
    tray.press(Qt::RightButton);
    EXPECT_EQ(log.take(), (QStringList {"radio <- mic", "RTS on"}))
        << "the port was open already; the operator speaks";
    EXPECT_FALSE(station().messages().isPlaying());
    EXPECT_EQ(ui().messageProgressBar->value(), 0);
    EXPECT_TRUE(ui().trayIcon->animate());
    tray.release(Qt::RightButton);
    // With the roger beep dark the release logs only the close; lit, the three beep tones come
    // first.
    EXPECT_EQ(log.take(), GetParam().release);
    EXPECT_FALSE(ui().trayIcon->animate());
    EXPECT_EQ(ui().trayIcon->iconIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TrayRightButton,
    ::testing::Values(RightButtonCase {"RogerBeepDark", false, {"close ttyUSB0"}},
        RightButtonCase {"RogerBeepLit", true, rogerBeep + QStringList {"close ttyUSB0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayAndHotKeys, RightButtonHeldWhenTheTrayGoesReleases)
{
    tray.press(Qt::RightButton);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on"}));
    // The tray going away while the right button is still held must release the line; no button
    // release follows.
    tray.setTrayRunning(false);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
}

TEST_F(TrayAndHotKeys, RightButtonOnAMissingPortReportsOnce)
{
    // The failed open yields a single box, with no repeated report and no animation.
    serial.failOpen("ttyUSB0", "No such file or directory");
    tray.press(Qt::RightButton);
    const QStringList events = log.take();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith("box Error: ")) << events[0].toStdString();
    EXPECT_FALSE(ui().trayIcon->animate());
}

TEST_F(TrayAndHotKeys, LeftButtonHidesWithoutMinimizingAndDoubleClickReturns)
{
    // The slider is moved away from its stored value of 20, so the return can be seen to reapply
    // the stored settings.
    ui().micGainSlider->setValue(5); // stored: 20
    hideWithTheTrayIcon();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().isMinimized());
    tray.doubleClick(Qt::LeftButton);
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(window().isMinimized());
    EXPECT_EQ(ui().micGainSlider->value(), 20) << "the return re-applies the stored settings";
}

TEST_F(TrayAndHotKeys, DoubleClickOnTheShownWindowLeavesTheControls)
{
    ui().micGainSlider->setValue(5);
    // A double click with the right button, and the release after it, leave the shown window and
    // its slider as set.
    tray.doubleClick(Qt::RightButton);
    tray.release(Qt::RightButton);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(ui().micGainSlider->value(), 5);
}

TEST_F(TrayAndHotKeys, MinimizingHidesOnlyWhereATrayShowsTheIcon)
{
    minimize();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(window().isMinimized());
    // Brings the window back before the tray stops, so the second minimize starts from a shown
    // window.
    tray.doubleClick(Qt::LeftButton);
    tray.setTrayRunning(false);
    minimize();
    EXPECT_TRUE(window().isVisible()) << "the task bar keeps it";
    EXPECT_TRUE(window().isMinimized());
}

TEST_F(TrayAndHotKeys, StayOnTopOnAndOffLeavesTheControlsAsSet)
{
    ui().micGainSlider->setValue(5);
    ui().latchCheck->setChecked(true);
    // Switching between stay-on-top and normal window changes the window flags; the slider and the
    // latch box must keep their values.
    ui().stayOnTopAction->trigger();
    EXPECT_TRUE(window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window().isVisible());
    ui().normalWindowAction->trigger();
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ui().normalWindowAction->isChecked());
    EXPECT_FALSE(ui().stayOnTopAction->isChecked());
    EXPECT_EQ(ui().micGainSlider->value(), 5);
    EXPECT_TRUE(ui().latchCheck->isChecked());
}

TEST_F(TrayAndHotKeys, HotKeyListShowsItsFiveLines)
{
    ui().hotKeysAction->trigger();
    // The list is found as a top-level dialog by object name; it is shown without being modal.
    const auto& hotKeyList = topLevelWindow<QDialog>("hotKeyList");
    ASSERT_TRUE(hotKeyList.isVisible());
    EXPECT_FALSE(hotKeyList.isModal());
    EXPECT_EQ(hotKeyList.windowTitle(), "HotKeys");
    QStringList lines;
    for (const QLabel* label : hotKeyList.findChildren<QLabel*>())
        lines.append(label->text());
    EXPECT_EQ(lines,
        (QStringList {"Esc(Minzdo)....................PTT", "Ctrl+1(Minzdo).....Mensaje Uno",
            "Ctrl+2(Minzdo).....Mensaje Dos", "Ctrl+3(Minzdo).....Mensaje Tres",
            "Ctrl+Inicio(M)....Repetir On/Off"}));
}

} // namespace
