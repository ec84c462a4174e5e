/*
 * Tests TrayIcon against a fake tray and a virtual clock, along with DoubleClickDetector and
 * TrayBalloon. The fixture installs the clock and the tray as services, makes the icon with a red
 * and a gray image, and records each pressed, released and doubleClicked signal as a word and the
 * button's Qt value (1 left, 2 right). Tests drive the fake tray's buttons and visibility. They
 * read back the reports, the image the tray shows and the balloon lines in the event log.
 */
#include "platform/ui/TrayIcon.h"
#include "FakeTray.h"
#include "VirtualClock.h"
#include "platform/ui/DoubleClickDetector.h"
#include "platform/ui/TrayBalloon.h"

#include <QPixmap>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QIcon filled(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

class TrayIconOnFake : public ::testing::Test {
protected:
    TrayIconOnFake()
    {
        Clocks::install(&clock);
        TrayServices::install(&tray);
        icon = std::make_unique<TrayIcon>(filled(Qt::blue));
        icon->setImages({red, normal});
        for (const auto& [signal, what] :
            {std::pair {&TrayIcon::pressed, "press"}, std::pair {&TrayIcon::released, "release"},
                std::pair {&TrayIcon::doubleClicked, "double"}}) {
            QObject::connect(icon.get(), signal, [this, what](Qt::MouseButton button) {
                reports.append(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(int(button)));
            });
        }
    }
    ~TrayIconOnFake() override
    {
        // The icon goes first, while the tray and clock it was built on are still installed.
        icon.reset();
        TrayServices::install(nullptr);
        Clocks::install(nullptr);
    }

    // Compares cache keys, so it matches only the QIcon passed in or a copy of it, not another
    // icon with the same pixels.
    bool shows(const QIcon& image) const { return tray.icon().cacheKey() == image.cacheKey(); }

    VirtualClock clock;
    EventLog log;
    FakeTray tray {log};
    QIcon red = filled(Qt::red);
    QIcon normal = filled(Qt::gray);
    std::unique_ptr<TrayIcon> icon;
    QStringList reports;
};

TEST_F(TrayIconOnFake, AnimationStepsBackThroughTheImagesEveryInterval)
{
    icon->setIconIndex(1);
    icon->setAnimateInterval(350);
    icon->setAnimate(true);
    // At 349 ms nothing has changed; the step comes at exactly the 350 ms interval, from index 1
    // (gray) to index 0 (red).
    clock.advance(349);
    EXPECT_TRUE(shows(normal));
    clock.advance(1);
    EXPECT_TRUE(shows(red));
    EXPECT_EQ(icon->iconIndex(), 0);
    clock.advance(350);
    EXPECT_TRUE(shows(normal)) << "from the first image back to the last";
    icon->setAnimate(false);
    clock.advance(1000);
    EXPECT_TRUE(shows(normal));
    icon->setIconIndex(2); // outside the list
    // The out-of-range index is not taken, so the icon keeps index 1.
    EXPECT_EQ(icon->iconIndex(), 1);
}

TEST_F(TrayIconOnFake, ButtonHeldWhenTheIconIsLostIsReleasedOnce)
{
    tray.setVisible(true);
    tray.press(Qt::RightButton);
    tray.press(Qt::LeftButton);
    tray.release(Qt::LeftButton);
    // Losing the tray reports the release of the still-held right button; the later real release
    // adds nothing, so there are four reports in all.
    tray.setTrayRunning(false);
    tray.release(Qt::RightButton); // its press went with the icon
    EXPECT_EQ(reports, (QStringList {"press 2", "press 1", "release 1", "release 2"}));
}

TEST_F(TrayIconOnFake, DoubleClickIsAPressItsReleaseFollows)
{
    tray.setVisible(true);
    // A double click reports only "double", in place of a press, and its release follows as for
    // any press.
    tray.doubleClick(Qt::LeftButton);
    tray.release(Qt::LeftButton);
    EXPECT_EQ(reports, (QStringList {"double 1", "release 1"}));
}

TEST_F(TrayIconOnFake, BalloonGoesToTheTray)
{
    icon->showBalloon("Vexolan", "Repetir Off.\nRepeat Off.");
    EXPECT_EQ(log.take(), QStringList {"balloon Vexolan: Repetir Off.\nRepeat Off."});
}

// One press in a detector case: button, time stamp in ms, and whether the detector should call it
// the second press of a double click.
struct Press {
    int button;
    quint32 timeMs;
    bool completesDoubleClick;
};

struct ClickCase {
    const char* name;
    std::vector<Press> presses;
};

class DoubleClicks : public ::testing::TestWithParam<ClickCase> { };

TEST_P(DoubleClicks, SecondPressOfTheSameButtonWithinTheInterval)
{
    DoubleClickDetector detector;
    // Each case uses a 400 ms interval: Quick's gap of exactly 400 ms still counts, while Slow's
    // 401 ms gap does not but starts a new pair, so 1700 completes one with 1401.
    for (const Press& press : GetParam().presses)
        EXPECT_EQ(detector.completesDoubleClick(press.button, press.timeMs, 400),
            press.completesDoubleClick)
            << "at " << press.timeMs;
}

// A press of another button starts a new pair, and a third press starts over rather than extending
// a completed double click. In StampWraps the stamps are unsigned 32-bit, so 0x10 comes 272 ms
// after 0xffffff00, within 400.
INSTANTIATE_TEST_SUITE_P(Table, DoubleClicks,
    ::testing::Values(ClickCase {"Quick", {{1, 1000, false}, {1, 1400, true}}},
        ClickCase {"Slow", {{1, 1000, false}, {1, 1401, false}, {1, 1700, true}}},
        ClickCase {"OtherButton", {{1, 1000, false}, {3, 1100, false}, {3, 1200, true}}},
        ClickCase {"ThirdPressStartsAgain", {{3, 0, false}, {3, 100, true}, {3, 200, false}}},
        ClickCase {"StampWraps", {{1, 0xffffff00u, false}, {1, 0x10, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrayBalloon, NewBalloonReplacesTheOneShowingAndHidesAfterItsTime)
{
    TrayBalloon balloon(300);
    balloon.showBeside({}, "Vexolan", "En emisión(TX).\nBroadcasting(TX).");
    // After 200 ms the second balloon replaces the first; at 400 ms the first one's 300 would have
    // run out, so a balloon still showing means the time restarted with the second.
    QTest::qWait(200);
    balloon.showBeside({}, "Vexolan", "En recepción(RX).\nIn reception(RX).");
    EXPECT_EQ(balloon.text(), "En recepción(RX).\nIn reception(RX).");
    QTest::qWait(200);
    EXPECT_TRUE(balloon.isVisible()) << "the second balloon has its own time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon.isVisible(); }, 5000));
}

} // namespace
