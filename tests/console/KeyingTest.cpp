/*
 * Tests the `KeyingLine` through the station and the main window: which line is raised, the error
 * boxes in the current language, the roger beep rules on release, a port change while keyed,
 * losing the port, and where the focus goes. The fixture offers two fake ports and configures
 * ttyUSB0. `log` records each port open, line change, close, tone and error box in order, and each
 * test compares and empties it with `take`.
 */
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Error.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Opening = KeyingLine::Opening;
using RogerBeep = KeyingLine::RogerBeep;

// The three log entries of one roger beep, in the order they are played.
const QStringList rogerBeepTones {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

class Keying : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        // The configuration picks ttyUSB0 even though ttyUSB1 is listed first.
        serial.setPorts({"ttyUSB1", "ttyUSB0"});
        startWith("Port=ttyUSB0\r\n");
    }
    KeyingLine& line() { return station().keyingLine(); }
};

TEST_F(Keying, RaisesTheLineChosenAtTheMomentOfKeying)
{
    ui().repeatCheck->setEnabled(true);
    ui().repeatCheck->setChecked(true);
    line().connect();
    // `EndingRepeatLoop` keys and also switches off the repeat loop and its check box.
    line().key(Opening::EndingRepeatLoop);
    EXPECT_FALSE(ui().repeatCheck->isChecked()) << "the operator's keying ends the loop";
    EXPECT_FALSE(station().repeatLoop().isOn());
    EXPECT_TRUE(ui().txLamp->isLit());
    // Choosing DTR while keyed raises DTR on the already open port; RTS is not dropped.
    ui().dtrRadio->setChecked(true);
    line().key();
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on", "DTR on"}))
        << "a keyed port is not reopened; both lines end up raised";
    line().release(RogerBeep::WhenOnAndKeyed);
    EXPECT_EQ(log.take(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(ui().txLamp->isLit());
}

TEST_F(Keying, FailedConnectOfThePttShowsTheBoxInTheLanguageAndChangesNothing)
{
    // Every open of ttyUSB0 fails, so each press below yields one error box in the language
    // current at that moment.
    serial.failOpen("ttyUSB0", "No such file or directory");
    ui().repeatCheck->setEnabled(true);
    ui().repeatCheck->setChecked(true);
    station().ptt().press(PttKeying::Hand::Keyboard);
    station().language().setCurrent(Language::English);
    station().ptt().press(PttKeying::Hand::Keyboard);
    EXPECT_EQ(log.take(),
        (QStringList {"box Error: No se ha detectado ningún puerto COM.",
            "box Error: Not detected COM port."}));
    // Unlike a successful keying, a failed one leaves the repeat loop on.
    EXPECT_TRUE(ui().repeatCheck->isChecked());
    EXPECT_FALSE(ui().txLamp->isLit());
}

TEST_F(Keying, FailedRaiseClosesThePortAgain)
{
    // Raising a line fails, so `key` throws after opening, and the port must be closed again
    // rather than left open.
    serial.failLines(true);
    EXPECT_THROW(line().key(), platform::Error);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "close ttyUSB0"}));
    EXPECT_FALSE(ui().txLamp->isLit());
}

// No port chosen: nothing is opened, and the failure says so in the current language.
TEST_F(Keying, NoPortChosenKeysNothing)
{
    // Restarting with no ports and an empty configuration leaves the line without a port name.
    stopStation();
    serial.setPorts({});
    startWith("");
    EXPECT_TRUE(line().portName().isEmpty());
    for (const auto& [language, text] :
        {std::pair {Language::Spanish, "No se ha elegido ningún puerto COM."},
            std::pair {Language::English, "No COM port has been chosen."}}) {
        station().language().setCurrent(language);
        try {
            // `key` must throw; if it returns, `ADD_FAILURE` marks the test failed and the loop
            // goes on to the other language.
            line().key();
            ADD_FAILURE() << "keyed without a port";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(text));
        }
    }
    EXPECT_EQ(log.take(), QStringList {});
}

// One release case: `rbLit` sets the roger beep, `keyed` keys the line first, `test` is the rule
// passed to `release`, and `tones` says whether the beep is expected.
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
    line().setRogerBeep(c.rbLit);
    if (c.keyed)
        line().key();
    log.clear();
    line().release(c.test);
    QStringList expected = c.tones ? rogerBeepTones : QStringList();
    if (c.keyed)
        expected << "close ttyUSB0";
    EXPECT_EQ(log.take(), expected);
}

// `WhenOnAndKeyed` needs both the beep on and the line keyed; `WhenOn` needs only the beep; `None`
// never beeps. For example, `RbOnlyPortClosed` has the beep on and the line unkeyed with `WhenOn`,
// so the tones play but no close follows.
INSTANTIATE_TEST_SUITE_P(Table, Release,
    ::testing::Values(ReleaseCase {"RbAndTxKeyed", true, true, RogerBeep::WhenOnAndKeyed, true},
        ReleaseCase {"RbAndTxPortClosed", true, false, RogerBeep::WhenOnAndKeyed, false},
        ReleaseCase {"RbAndTxLampDark", false, true, RogerBeep::WhenOnAndKeyed, false},
        ReleaseCase {"RbOnlyPortClosed", true, false, RogerBeep::WhenOn, true},
        ReleaseCase {"RbOnlyLampDark", false, true, RogerBeep::WhenOn, false},
        ReleaseCase {"NoBeepPath", true, true, RogerBeep::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keying, ChooserPickWhileKeyedReopensUnderTheNewNameWithoutTones)
{
    line().setRogerBeep(true);
    line().key();
    log.clear();
    const int other = ui().keyingPortChooser->findText("ttyUSB1");
    ui().keyingPortChooser->setCurrentIndex(other);
    // Setting the index alone does not emit `activated`; it is emitted by hand to act as the
    // operator's pick.
    emit ui().keyingPortChooser->activated(other);
    // The port is swapped under the new name with no roger beep, even with the beep on, and the
    // line stays keyed.
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "open ttyUSB1"}));
    EXPECT_TRUE(ui().txLamp->isLit());
    EXPECT_EQ(line().portName(), "ttyUSB1");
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
    line().setRogerBeep(true);
    ui().latchCheck->setChecked(c.latched);
    station().language().setCurrent(c.english ? Language::English : Language::Spanish);
    QTest::mousePress(ui().pttButton, Qt::LeftButton);
    ASSERT_TRUE(line().isKeyed());
    ASSERT_EQ(line().isLatched(), c.latched);
    log.clear();
    serial.unplug("ttyUSB0");
    // Events are processed so that the loss notice is handled before the log is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "box Error: " + c.text}));
    EXPECT_FALSE(ui().txLamp->isLit());
    EXPECT_FALSE(line().isLatched());
    // Letting go of the button after the loss must play no beep, since the line is already
    // released.
    QTest::mouseRelease(ui().pttButton, Qt::LeftButton);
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
    ui().rogerBeepAction->trigger();
    EXPECT_TRUE(line().rogerBeepOn());
    EXPECT_TRUE(ui().rogerBeepLamp->isLit());
    EXPECT_TRUE(ui().rogerBeepAction->isChecked());
    ui().rogerBeepAction->trigger();
    EXPECT_FALSE(line().rogerBeepOn());
    EXPECT_FALSE(ui().rogerBeepLamp->isLit());
    EXPECT_FALSE(ui().rogerBeepAction->isChecked());
}

TEST_F(Keying, LineChoiceMovesTheFocusByMode)
{
    // The button starts disabled so the test shows that choosing a line enables it again.
    ui().pttButton->setEnabled(false);
    ui().dtrRadio->setChecked(true);
    EXPECT_EQ(line().line(), platform::OutputLine::Dtr);
    EXPECT_TRUE(ui().pttButton->isEnabled());
    EXPECT_EQ(window().focusWidget(), ui().pttButton);
    station().modes().repeaterOnly = true; // the mode alone, without what its box changes
    ui().rtsRadio->setChecked(true);
    // With the repeater-only mode set, the same choice sends the focus to the port chooser
    // instead.
    EXPECT_EQ(window().focusWidget(), ui().keyingPortChooser);
}

} // namespace
