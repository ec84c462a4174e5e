#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using KeyingOpen = MainWindow::KeyingOpen;
using RogerBeep = MainWindow::RogerBeep;

const QStringList rogerBeepTones {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

class Keying : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        serial.setPorts({"ttyUSB1", "ttyUSB0"});
        startWith("Port=ttyUSB0\r\n");
    }
    // The connect step and the keying of the operator's own triggers.
    bool keyAsOperator()
    {
        if (!station().connectKeyingPort(station().noPortMessage()))
            return false;
        station().keyTransmitter(KeyingOpen::PrepareKeying);
        return true;
    }
};

TEST_F(Keying, RaisesTheLineChosenAtTheMomentOfKeying)
{
    station().repeatCheck->setEnabled(true);
    station().repeatCheck->setChecked(true);
    ASSERT_TRUE(keyAsOperator());
    EXPECT_FALSE(station().repeatCheck->isChecked()) << "the operator's keying ends the loop";
    EXPECT_TRUE(station().txLamp->isLit());
    station().dtrRadio->setChecked(true);
    station().keyTransmitter(KeyingOpen::Plain);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", "DTR on"}))
        << "a keyed port is not reopened; both lines end up raised";
    station().releaseTransmitter(RogerBeep::RbAndTx);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(station().txLamp->isLit());
}

TEST_F(Keying, FailedConnectShowsMessageAInTheLanguageAndChangesNothing)
{
    serial.failOpen("ttyUSB0", "No such file or directory");
    station().repeatCheck->setEnabled(true);
    station().repeatCheck->setChecked(true);
    EXPECT_FALSE(keyAsOperator());
    station().englishAction->setChecked(true);
    EXPECT_FALSE(keyAsOperator());
    EXPECT_EQ(log.take(),
        (QStringList {"box Error: No se ha detectado ningún puerto COM.",
            "box Error: Not detected COM port."}));
    EXPECT_TRUE(station().repeatCheck->isChecked());
    EXPECT_FALSE(station().txLamp->isLit());
}

TEST_F(Keying, FailedRaiseClosesThePortAgain)
{
    serial.failLines(true);
    EXPECT_THROW(station().keyTransmitter(KeyingOpen::Plain), platform::Error);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "close ttyUSB0"}));
    EXPECT_FALSE(station().txLamp->isLit());
}

struct ReleaseCase {
    const char* name;
    bool rbLit;
    bool keyed;
    RogerBeep test;
    bool tones;
};

class Release : public Keying, public ::testing::WithParamInterface<ReleaseCase> { };

TEST_P(Release, BeepsOnlyWhenTheLampTestIsMetThenCloses)
{
    const ReleaseCase& c = GetParam();
    station().rogerBeepLamp->setLit(c.rbLit);
    if (c.keyed)
        station().keyTransmitter(KeyingOpen::Plain);
    log.clear();
    station().releaseTransmitter(c.test);
    QStringList expected = c.tones ? rogerBeepTones : QStringList();
    if (c.keyed)
        expected << "close ttyUSB0";
    EXPECT_EQ(log.take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Release,
    ::testing::Values(ReleaseCase {"RbAndTxKeyed", true, true, RogerBeep::RbAndTx, true},
        ReleaseCase {"RbAndTxPortClosed", true, false, RogerBeep::RbAndTx, false},
        ReleaseCase {"RbAndTxLampDark", false, true, RogerBeep::RbAndTx, false},
        ReleaseCase {"RbOnlyPortClosed", true, false, RogerBeep::RbOnly, true},
        ReleaseCase {"RbOnlyLampDark", false, true, RogerBeep::RbOnly, false},
        ReleaseCase {"NoBeepPath", true, true, RogerBeep::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keying, ChooserPickWhileKeyedReopensUnderTheNewNameWithoutTones)
{
    station().rogerBeepLamp->setLit(true);
    station().keyTransmitter(KeyingOpen::Plain);
    log.clear();
    const int other = station().keyingPortChooser->findText("ttyUSB1");
    station().keyingPortChooser->setCurrentIndex(other);
    emit station().keyingPortChooser->activated(other);
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "open ttyUSB1"}));
    EXPECT_TRUE(station().txLamp->isLit());
    EXPECT_EQ(station().keyingPort->port(), "ttyUSB1");
}

struct LossCase {
    const char* name;
    bool latched;
    bool english;
    QString text;
};

class PortLoss : public Keying, public ::testing::WithParamInterface<LossCase> { };

TEST_P(PortLoss, UnpluggedWhileKeyedClosesClearsTheLatchAndTellsOnce)
{
    const LossCase& c = GetParam();
    station().rogerBeepLamp->setLit(true);
    station().latchCheck->setChecked(c.latched);
    station().englishAction->setChecked(c.english);
    QTest::mousePress(station().pttButton, Qt::LeftButton);
    ASSERT_TRUE(station().keyingPort->connected());
    ASSERT_EQ(station().pttLatched, c.latched);
    log.clear();
    serial.unplug("ttyUSB0");
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "box Error: " + c.text}));
    EXPECT_FALSE(station().txLamp->isLit());
    EXPECT_FALSE(station().pttLatched);
    QTest::mouseRelease(station().pttButton, Qt::LeftButton);
    EXPECT_FALSE(log.take().join(',').contains("tone")) << "nothing left to release";
}

INSTANTIATE_TEST_SUITE_P(Table, PortLoss,
    ::testing::Values(LossCase {"Momentary", false, false,
                          "Se ha desconectado el puerto COM. El P.T.T. queda liberado."},
        LossCase {
            "Latched", true, false, "Se ha desconectado el puerto COM. El P.T.T. queda liberado."},
        LossCase {"LatchedEnglish", true, true, "COM port disconnected. The P.T.T. is released."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keying, RogerBeepItemTogglesTheLamp)
{
    station().rogerBeepAction->trigger();
    EXPECT_TRUE(station().rogerBeepLamp->isLit());
    EXPECT_TRUE(station().rogerBeepAction->isChecked());
    station().rogerBeepAction->trigger();
    EXPECT_FALSE(station().rogerBeepLamp->isLit());
    EXPECT_FALSE(station().rogerBeepAction->isChecked());
}

TEST_F(Keying, LineChoiceMovesTheFocusByMode)
{
    station().pttButton->setEnabled(false);
    station().dtrRadio->setChecked(true);
    EXPECT_TRUE(station().pttButton->isEnabled());
    EXPECT_EQ(station().focusWidget(), station().pttButton);
    station().playOnlyCheck->blockSignals(true);
    station().playOnlyCheck->setChecked(true);
    station().rtsRadio->setChecked(true);
    EXPECT_EQ(station().focusWidget(), station().keyingPortChooser);
}

} // namespace
