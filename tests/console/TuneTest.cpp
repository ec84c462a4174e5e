/*
 * Tests the TUNE checkbox on a station started with startOnPort(true). Checking keys the chosen
 * line and lights the TX lamp, with a 1000 Hz carrier tone on RTS and no tone on DTR; unchecking
 * logs the port's close and a zero-length tone that cuts the carrier. Further tests check a
 * release after another trigger keyed, a port that cannot open, fast toggling and a release from
 * CW keying.
 */
#include "StationFixture.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>

namespace {

// What each TUNE release logs: the close, then a zero-length tone that ends the carrier.
const QStringList carrierCut {"close ttyUSB0", "tone 1000 0"};

class Tune : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    void click() { ui().tuneCheck->click(); }
};

struct TuneCase {
    const char* name;
    bool dtr;
    QStringList checking;
};

class TuneLine : public Tune, public ::testing::WithParamInterface<TuneCase> { };

TEST_P(TuneLine, CheckingKeysAndUncheckingReleases)
{
    const TuneCase& c = GetParam();
    // The DTR case selects DTR; the RTS case keeps the line it starts with.
    if (c.dtr)
        ui().dtrRadio->setChecked(true);
    log.clear();
    click();
    EXPECT_EQ(log.take(), c.checking);
    EXPECT_TRUE(ui().txLamp->isLit());
    EXPECT_FALSE(station().tune().isSounding()) << "the fake carrier has ended";
    click();
    EXPECT_EQ(log.take(), carrierCut);
    EXPECT_FALSE(ui().txLamp->isLit());
}

INSTANTIATE_TEST_SUITE_P(Table, TuneLine,
    ::testing::Values(
        TuneCase {"RtsWithCarrier", false, {"open ttyUSB0", "RTS on", "tone 1000 3000000"}},
        TuneCase {"DtrWithoutTone", true, {"open ttyUSB0", "DTR on"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tune, UncheckingReleasesWhateverKeyed)
{
    click();
    // Another trigger's release, then its keying: the line TUNE ends is not its own.
    station().keyingLine().release(KeyingLine::RogerBeep::WhenOnAndKeyed);
    // The line is keyed again by another trigger while the box stays checked.
    station().keyingLine().key();
    ASSERT_TRUE(ui().tuneCheck->isChecked());
    log.clear();
    click();
    EXPECT_EQ(log.take(), carrierCut) << "no roger beep";
}

TEST_F(Tune, PortThatCannotOpenIsShownAndUnchecksTheBox)
{
    serial.failOpen("ttyUSB0", "Device or resource busy");
    click();
    const QStringList events = log.take();
    ASSERT_EQ(events.size(), 1) << events.join(", ").toStdString();
    EXPECT_TRUE(events.front().startsWith("box Error: ")) << events.front().toStdString();
    EXPECT_FALSE(ui().tuneCheck->isChecked());
    EXPECT_FALSE(ui().txLamp->isLit());
}

TEST_F(Tune, FastTogglingEndsReleasedWithNoCarrier)
{
    // An even number of clicks ends with the box unchecked, and the last logged event is the
    // carrier cut.
    for (int i = 0; i < 10; ++i)
        click();
    EXPECT_FALSE(ui().tuneCheck->isChecked());
    EXPECT_FALSE(ui().txLamp->isLit());
    EXPECT_FALSE(station().tune().isSounding());
    EXPECT_EQ(log.events().last(), "tone 1000 0");
}

TEST_F(Tune, CwReleaseEndsTuningAndLeavesTheBoxChecked)
{
    ui().cwModeAction->trigger();
    clock.advance(2500);
    EXPECT_TRUE(ui().tuneCheck->isEnabled()) << "CW mode leaves TUNE alone";
    click();
    // A period sent to the keying port chooser, after CW mode has had 2500 ms to settle.
    QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(ui().keyingPortChooser, &dot);
    log.clear();
    clock.advance(2000);
    // The CW release closes the port two seconds later but leaves the box checked; the uncheck
    // after it then logs only the carrier cut.
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_TRUE(ui().tuneCheck->isChecked());
    click();
    EXPECT_EQ(log.take(), QStringList {"tone 1000 0"});
}

} // namespace
