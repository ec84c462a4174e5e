/*
 * Runs TrayIcon on a real X display through X11TrayService, with a tray that X11Desktop starts and
 * kills and a mouse that xdotool drives. The fixture installs the real Qt clock and the service
 * before it makes the icon, and records each pressed, released and doubleClicked signal as a word
 * and a Qt button value. TearDown removes everything in reverse order. Tests dock the icon, click
 * on its window, lose and restore the tray, and check where balloons appear with and without one.
 */
#include "X11Desktop.h"
#include "Xdotool.h"
#include "platform/ui/Clock.h"
#include "platform/ui/TrayBalloon.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/X11TrayService.h"

#include <QApplication>
#include <QScreen>
#include <QStyleHints>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// qWaitFor returns as soon as its condition holds, so this long bound is reached only by a wait
// that fails.
constexpr int waitMs = 20000;
constexpr int slowDoubleClickMs = 3000;

// Finds a top-level widget by object name; it gives null when no widget has that name or the one
// found is not a Widget.
template <class Widget> Widget* topLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return qobject_cast<Widget*>(widget);
    }
    return nullptr;
}

// The tray icon of the program on a display with a tray; the test reads what it reports.
class X11Tray : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A loaded machine may hold xdotool back between the two clicks of a double click.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(slowDoubleClickMs);
        Clocks::install(&clock);
        TrayServices::install(&service);
        icon = std::make_unique<TrayIcon>(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));
        const auto record = [this](const char* what) {
            return [this, what](Qt::MouseButton button) {
                reports.append(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(int(button)));
            };
        };
        QObject::connect(icon.get(), &TrayIcon::pressed, record("press"));
        QObject::connect(icon.get(), &TrayIcon::released, record("release"));
        QObject::connect(icon.get(), &TrayIcon::doubleClicked, record("double"));
    }

    void TearDown() override
    {
        icon.reset();
        TrayServices::install(nullptr);
        Clocks::install(nullptr);
    }

    // Docked means both that the icon reports being in the tray and that the desktop sees the icon
    // window in place, so clicks sent next land on it.
    bool showDocked()
    {
        icon->setVisible(true);
        return QTest::qWaitFor([this] { return icon->isInTray(); }, waitMs)
            && desktop.waitForIconInPlace(topLevel<QWidget>("trayIconWindow")->winId());
    }

    // Works the mouse on the icon in the tray, in one xdotool run, so in order.
    void onIcon(const QStringList& buttons)
    {
        auto* window = topLevel<QWidget>("trayIconWindow");
        ASSERT_NE(window, nullptr);
        // Moves the pointer 5 pixels into the icon window first, so the button actions that follow
        // in the same run hit it.
        xdotool(QStringList {"mousemove", "--window", QString::number(window->winId()), "5", "5"}
            + buttons);
    }

    // The reports that came, once `count` of them have.
    QStringList await(qsizetype count)
    {
        (void)QTest::qWaitFor([&] { return reports.size() >= count; }, waitMs);
        // The wait's result is ignored, so on a time-out the test compares whatever came.
        // processEvents then lets further reports in, so an extra one shows as a mismatch, and
        // exchange empties the list for the next step.
        QCoreApplication::processEvents();
        return std::exchange(reports, {});
    }

    X11Desktop desktop;
    QtClock clock;
    X11TrayService service;
    std::unique_ptr<TrayIcon> icon;
    QStringList reports;
};

TEST_F(X11Tray, DockedIconReportsPressesReleasesAndDoubleClicks)
{
    ASSERT_TRUE(desktop.startTray()) << qPrintable(desktop.errorString());
    ASSERT_TRUE(showDocked());
    // xdotool numbers buttons 1 left, 2 middle and 3 right, while the reports use the Qt values 1,
    // 4 and 2.
    onIcon({"mousedown", "3"});
    EXPECT_EQ(await(1), QStringList {"press 2"}) << "a held button is reported at once";
    onIcon({"mouseup", "3"});
    EXPECT_EQ(await(1), QStringList {"release 2"});
    onIcon({"click", "--repeat", "2", "--delay", "60", "1"});
    // The two clicks are 60 ms apart, well inside the 3 s interval set in SetUp, so the second
    // press is reported as double, not as press.
    EXPECT_EQ(await(4), (QStringList {"press 1", "release 1", "double 1", "release 1"}));
    onIcon({"click", "2"});
    EXPECT_EQ(await(2), (QStringList {"press 4", "release 4"}));
}

TEST_F(X11Tray, ButtonHeldWhenTheTrayGoesIsReleasedAndTheIconDocksAgain)
{
    ASSERT_TRUE(desktop.startTray()) << qPrintable(desktop.errorString());
    ASSERT_TRUE(showDocked());
    onIcon({"mousedown", "3"});
    ASSERT_EQ(await(1), QStringList {"press 2"});
    // Killing the tray with the right button held must report its release without any mouse
    // action.
    ASSERT_TRUE(desktop.killTray()) << qPrintable(desktop.errorString());
    EXPECT_EQ(await(1), QStringList {"release 2"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !icon->isInTray(); }, waitMs));
    xdotool({"mouseup", "3"});
    ASSERT_TRUE(desktop.startTray()) << qPrintable(desktop.errorString());
    EXPECT_TRUE(QTest::qWaitFor([this] { return icon->isInTray(); }, waitMs));
    // await(0) returns at once after processing events, so anything reported for the real mouseup
    // or the redocking would show here.
    EXPECT_EQ(await(0), QStringList {}) << "the release after the loss belongs to no press";
}

TEST_F(X11Tray, IconDocksWhenATrayStartsLater)
{
    icon->setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(icon->isInTray());
    ASSERT_TRUE(desktop.startTray()) << qPrintable(desktop.errorString());
    EXPECT_TRUE(QTest::qWaitFor([this] { return icon->isInTray(); }, waitMs));
}

TEST_F(X11Tray, NewBalloonReplacesTheShowingOneBesideTheIcon)
{
    ASSERT_TRUE(desktop.startTray()) << qPrintable(desktop.errorString());
    ASSERT_TRUE(showDocked());
    icon->showBalloon("Vexolan", "En emisión(TX).\nBroadcasting(TX).");
    icon->showBalloon("Vexolan", "En recepción(RX).\nIn reception(RX).");
    auto* balloon = topLevel<TrayBalloon>("trayBalloon");
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon->isVisible(); }, waitMs));
    EXPECT_EQ(balloon->title(), "Vexolan");
    EXPECT_EQ(balloon->text(), "En recepción(RX).\nIn reception(RX).");
    // The tray is a 24-pixel bar at the top of the screen: the balloon hangs below the icon.
    EXPECT_GE(balloon->geometry().top(), 24);
    EXPECT_LT(balloon->geometry().top(), 60);
}

TEST_F(X11Tray, BalloonWithoutATrayShowsInTheCornerOfTheScreen)
{
    icon->setVisible(true);
    // With no tray running the icon cannot dock, so the balloon has no icon to hang from.
    icon->showBalloon("Vexolan", "Repetir On.\nRepeat On.");
    auto* balloon = topLevel<TrayBalloon>("trayBalloon");
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Within 50 pixels of the right and bottom edges of the available area, that is, in its
    // bottom-right corner.
    EXPECT_LT(screen.right() - balloon->geometry().right(), 50);
    EXPECT_LT(screen.bottom() - balloon->geometry().bottom(), 50);
}

} // namespace
