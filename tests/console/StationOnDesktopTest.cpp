#include "StationFixture.h"
#include "TestMedia.h"
#include "X11Desktop.h"
#include "Xdotool.h"
#include "console/MainWindow.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/X11HotKeys.h"
#include "platform/ui/X11TrayService.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace {

constexpr int waitMs = 20000;
constexpr int slowDoubleClickMs = 3000;

// The station on a desktop with a window manager and a tray, with the real hot keys and tray
// icon and the fake port and sound.
class StationOnDesktop : public StationFixture {
protected:
    void SetUp() override
    {
        // A loaded machine may hold xdotool back between the two clicks of a double click.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(slowDoubleClickMs);
        ASSERT_TRUE(desktop.startWindowManager()) << qPrintable(desktop.errorString());
        ASSERT_TRUE(desktop.startTray()) << qPrintable(desktop.errorString());
        platform::HotKeyServices::install(&x11HotKeys);
        platform::TrayServices::install(&x11Tray);
        startOnPort(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), waitMs));
        ASSERT_TRUE(QTest::qWaitFor([this] { return ui().trayIcon->isInTray(); }, waitMs));
        ASSERT_TRUE(desktop.waitForIconInPlace(trayIconWindow()->winId()))
            << qPrintable(desktop.errorString());
        log.clear();
    }
    void TearDown() override { stopStation(); }

    // Waits until the log holds `count` events and takes them.
    QStringList await(qsizetype count)
    {
        (void)QTest::qWaitFor([&] { return log.events().size() >= count; }, waitMs);
        QCoreApplication::processEvents();
        return log.take();
    }

    static QWidget* trayIconWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("trayIconWindow"))
                return widget;
        }
        return nullptr;
    }

    // Works the mouse on the tray icon, in one xdotool run, so in order.
    void onTrayIcon(const QStringList& buttons)
    {
        xdotool(QStringList {
                    "mousemove", "--window", QString::number(trayIconWindow()->winId()), "5", "5"}
            + buttons);
    }

    void pressPttButton()
    {
        QPushButton* button = ui().pttButton;
        const QPoint centre = button->mapToGlobal(button->rect().center());
        xdotool({"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y())});
        xdotool({"mousedown", "1"});
        EXPECT_EQ(await(2), (QStringList {"open ttyUSB0", "RTS on"}));
    }
    void holdPttButtonWhileMinimizing()
    {
        pressPttButton();
        xdotool({"windowminimize", "--sync", QString::number(window().winId())});
        xdotool({"mouseup", "1"});
        EXPECT_EQ(await(1), QStringList {"close ttyUSB0"});
        EXPECT_FALSE(ui().pttButton->isDown());
    }

    X11Desktop desktop;
    platform::X11HotKeys x11HotKeys;
    platform::X11TrayService x11Tray;
};

TEST_F(StationOnDesktop, RightButtonHeldOnTheTrayIconKeysTheRadio)
{
    onTrayIcon({"mousedown", "3"});
    EXPECT_EQ(await(2), (QStringList {"open ttyUSB0", "RTS on"}));
    onTrayIcon({"mouseup", "3"});
    EXPECT_EQ(await(1), QStringList {"close ttyUSB0"});
}

TEST_F(StationOnDesktop, MessageHotKeyActsOnlyWhileMinimized)
{
    fileDialogs.chooseNext(TestMedia::tone("uno.wav", 10.0, 44100, 2, "pcm_s16le"));
    ui().loadMessageActions[0]->trigger();
    log.clear();
    xdotool({"key", "ctrl+1"}); // shown: nothing
    // The tray's keying comes after the key, on the same connection: when it shows, the key
    // was handled.
    onTrayIcon({"click", "3"});
    EXPECT_EQ(await(3), (QStringList {"open ttyUSB0", "RTS on", "close ttyUSB0"}));
    window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, waitMs))
        << "minimizing hides the window in the tray";
    EXPECT_TRUE(window().isMinimized());
    // The first Ctrl's release went to the hot-key grab; the window lets it go once the program
    // has lost the keyboard, which must come before the next press.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, waitMs));
    xdotool({"key", "ctrl+1"});
    EXPECT_EQ(
        await(4), (QStringList {"radio <- message", "tone 1000 50", "open ttyUSB0", "RTS on"}));
    EXPECT_TRUE(station().messages().isPlaying());
}

// The window manager minimizes the window while the P.T.T. button is held: the window stops being
// viewable, which ends the press's grab, and the release goes to the window under the pointer.
TEST_F(StationOnDesktop, PttButtonHeldWhenTheWindowIsMinimizedIsReleased)
{
    holdPttButtonWhileMinimizing();
}

// Without a tray the window stays minimized instead of hiding itself there.
TEST_F(StationOnDesktop, PttButtonHeldWhenTheWindowIsMinimizedWithoutATrayIsReleased)
{
    ASSERT_TRUE(desktop.killTray()) << qPrintable(desktop.errorString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui().trayIcon->isInTray(); }, waitMs));
    holdPttButtonWhileMinimizing();
    EXPECT_TRUE(window().isMinimized());
}

// A box of the program's own takes the keyboard from the window, which stays viewable: the press
// goes on.
TEST_F(StationOnDesktop, PttButtonHeldWhileABoxOfTheProgramOpensStaysKeyed)
{
    pressPttButton();
    QDialog box(&window());
    bool active = false;
    QTimer::singleShot(0, &box, [&] {
        active = QTest::qWaitForWindowActive(&box, waitMs);
        QCoreApplication::processEvents();
        box.accept();
    });
    box.exec();
    EXPECT_TRUE(active);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(), QStringList()) << "released by the box";
    xdotool({"mouseup", "1"});
    EXPECT_EQ(await(1), QStringList {"close ttyUSB0"});
}

TEST_F(StationOnDesktop, DoubleClickOnTheTrayIconBringsTheWindowBack)
{
    window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, waitMs));
    onTrayIcon({"click", "--repeat", "2", "--delay", "60", "1"});
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return window().isVisible() && !window().isMinimized(); }, waitMs));
}

} // namespace
