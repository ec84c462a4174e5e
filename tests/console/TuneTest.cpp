#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>

namespace {

const QStringList carrierCut {"close ttyUSB0", "tone 1000 0"};

class Tune : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    MainWindow& main() { return station(); }
    void click() { main().tuneCheck->click(); }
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
    if (c.dtr)
        main().dtrRadio->setChecked(true);
    log.clear();
    click();
    EXPECT_EQ(log.take(), c.checking);
    EXPECT_TRUE(main().txLamp->isLit());
    EXPECT_FALSE(main().tuneWorker.sounding()) << "the fake carrier has ended";
    click();
    EXPECT_EQ(log.take(), carrierCut);
    EXPECT_FALSE(main().txLamp->isLit());
}

INSTANTIATE_TEST_SUITE_P(Table, TuneLine,
    ::testing::Values(
        TuneCase {"RtsWithCarrier", false, {"open ttyUSB0", "RTS on", "tone 1000 3000000"}},
        TuneCase {"DtrWithoutTone", true, {"open ttyUSB0", "DTR on"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tune, UncheckingReleasesWhateverKeyed)
{
    main().keyTransmitter(MainWindow::KeyingOpen::Plain);
    main().tuneCheck->blockSignals(true);
    main().tuneCheck->setChecked(true);
    main().tuneCheck->blockSignals(false);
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
    EXPECT_FALSE(main().tuneCheck->isChecked());
    EXPECT_FALSE(main().txLamp->isLit());
}

TEST_F(Tune, FastTogglingEndsReleasedWithNoCarrier)
{
    for (int i = 0; i < 10; ++i)
        click();
    EXPECT_FALSE(main().tuneCheck->isChecked());
    EXPECT_FALSE(main().txLamp->isLit());
    EXPECT_FALSE(main().tuneWorker.sounding());
    EXPECT_EQ(log.events().last(), "tone 1000 0");
}

TEST_F(Tune, CwReleaseEndsTuningAndLeavesTheBoxChecked)
{
    main().cwModeAction->trigger();
    clock.advance(2500);
    EXPECT_TRUE(main().tuneCheck->isEnabled()) << "CW mode leaves TUNE alone";
    click();
    QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(main().keyingPortChooser, &dot);
    log.clear();
    clock.advance(2000);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_TRUE(main().tuneCheck->isChecked());
    click();
    EXPECT_EQ(log.take(), QStringList {"tone 1000 0"});
}

} // namespace
