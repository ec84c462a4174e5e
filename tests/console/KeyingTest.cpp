#include "StationFixture.h"
#include "console/VexolanProyectoSeguridad.h"
#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using KeyingOpen = TFormularioPrincipal::KeyingOpen;
using RogerBeep = TFormularioPrincipal::RogerBeep;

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
        station().KeyTransmitter(KeyingOpen::PrepareKeying);
        return true;
    }
};

TEST_F(Keying, RaisesTheLineChosenAtTheMomentOfKeying)
{
    station().RepetirOn->setEnabled(true);
    station().RepetirOn->setChecked(true);
    ASSERT_TRUE(keyAsOperator());
    EXPECT_FALSE(station().RepetirOn->isChecked()) << "the operator's keying ends the loop";
    EXPECT_TRUE(station().ComLed1->isLit());
    station().DTRButton->setChecked(true);
    station().KeyTransmitter(KeyingOpen::Plain);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", "DTR on"}))
        << "a keyed port is not reopened; both lines end up raised";
    station().ReleaseTransmitter(RogerBeep::RbAndTx);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(station().ComLed1->isLit());
}

TEST_F(Keying, FailedConnectShowsMessageAInTheLanguageAndChangesNothing)
{
    serial.failOpen("ttyUSB0", "No such file or directory");
    station().RepetirOn->setEnabled(true);
    station().RepetirOn->setChecked(true);
    EXPECT_FALSE(keyAsOperator());
    station().Ingls1->setChecked(true);
    EXPECT_FALSE(keyAsOperator());
    EXPECT_EQ(log.take(),
        (QStringList {"box Error: No se ha detectado ningún puerto COM.",
            "box Error: Not detected COM port."}));
    EXPECT_TRUE(station().RepetirOn->isChecked());
    EXPECT_FALSE(station().ComLed1->isLit());
}

TEST_F(Keying, FailedRaiseClosesThePortAgain)
{
    serial.failLines(true);
    EXPECT_THROW(station().KeyTransmitter(KeyingOpen::Plain), platform::Error);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "close ttyUSB0"}));
    EXPECT_FALSE(station().ComLed1->isLit());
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
    station().ComLed3->setLit(c.rbLit);
    if (c.keyed)
        station().KeyTransmitter(KeyingOpen::Plain);
    log.clear();
    station().ReleaseTransmitter(c.test);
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
    station().ComLed3->setLit(true);
    station().KeyTransmitter(KeyingOpen::Plain);
    log.clear();
    const int other = station().ComComboBox1->findText("ttyUSB1");
    station().ComComboBox1->setCurrentIndex(other);
    emit station().ComComboBox1->activated(other);
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "open ttyUSB1"}));
    EXPECT_TRUE(station().ComLed1->isLit());
    EXPECT_EQ(station().ComPort1->port(), "ttyUSB1");
}

TEST_F(Keying, RogerBeepItemTogglesTheLamp)
{
    station().On3->trigger();
    EXPECT_TRUE(station().ComLed3->isLit());
    EXPECT_TRUE(station().On3->isChecked());
    station().On3->trigger();
    EXPECT_FALSE(station().ComLed3->isLit());
    EXPECT_FALSE(station().On3->isChecked());
}

TEST_F(Keying, LineChoiceMovesTheFocusByMode)
{
    station().Button1->setEnabled(false);
    station().DTRButton->setChecked(true);
    EXPECT_TRUE(station().Button1->isEnabled());
    EXPECT_EQ(station().focusWidget(), station().Button1);
    station().CheckBox3->blockSignals(true);
    station().CheckBox3->setChecked(true);
    station().RTSButton->setChecked(true);
    EXPECT_EQ(station().focusWidget(), station().ComComboBox1);
}

} // namespace
