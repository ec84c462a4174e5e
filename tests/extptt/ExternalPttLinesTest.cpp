// Runs with the fake modem-line library preloaded: two pseudo-terminals stand in for the
// keying port and the switch's port, with CTS and DSR set by the test.
#include "FakeModemLines.h"
#include "PseudoTerminal.h"
#include "StationFixture.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/serial/SerialPort.h"
#include "station/Station.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <sys/ioctl.h>
#include <thread>

namespace {

using namespace fakeModemLines;

// The tone lines the fake audio logs for the roger beep; each release by the switch must log
// exactly these.
const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

// The station keys one pseudo-terminal on RTS; the switch is wired to the other, on DTR.
class SwitchOnPseudoTerminal : public StationFixture {
protected:
    void SetUp() override
    {
        // The hooks come from the preloaded library; if any is null, nothing below could drive the
        // terminals' lines.
        ASSERT_TRUE(setInputs && countChanges && outputs && setUnplugged)
            << "the fake modem-line library is not preloaded";
        ASSERT_TRUE(keying.isValid() && switchTty.isValid());
        countChanges(1);
        // Both switch inputs start low, so no keying is pending when the switch is turned on.
        setInputs(path(switchTty), 0, 0);
        serial.setPorts({"ttyUSB0", "ttyUSB1"});
        startWith("Port=ttyUSB0\r\nPortOp=RTS\r\nRBeep=1\r\nPortPTTex=ttyUSB1\r\nPTTex=1\r\n");
        // The Qt backend is installed only after startup; the station then points both ports at
        // the pseudo-terminals' paths.
        platform::SerialBackends::install(&backend);
        station().keyingLine().port().setPort(keying.path());
        // OK in the modal external-PTT dialog is what opens the switch port, so its path is set
        // inside the dialog first.
        modals.whileOpen([this](QDialog& dialog) {
            switchPort().setPort(switchTty.path());
            dialog.findChild<QPushButton*>("okButton")->click();
        });
        ui().externalPttAction->trigger();
        ASSERT_TRUE(switchPort().connected());
    }
    // Clears the unplugged flag that the removal test sets on the switch's path.
    void TearDown() override { setUnplugged(path(switchTty), 0); }

    static QByteArray path(const PseudoTerminal& pty) { return pty.path().toLocal8Bit(); }
    platform::SerialPort& switchPort() { return station().externalSwitch().port(); }
    // Keyed means RTS is the only output line raised on the keying terminal; any extra raised line
    // reads as not keyed.
    bool keyed() const { return outputs(path(keying)) == TIOCM_RTS; }
    bool waitUntilKeyed(bool on)
    {
        // Polls for up to two seconds until the terminal's RTS state and the TX lamp both match
        // the wanted state.
        return QTest::qWaitFor([&] { return keyed() == on && ui().txLamp->isLit() == on; }, 2000);
    }
    void switchInputs(bool cts, bool dsr) { setInputs(path(switchTty), cts, dsr); }

    PseudoTerminal keying;
    PseudoTerminal switchTty;
    platform::QtSerialBackend backend;
};

TEST_F(SwitchOnPseudoTerminal, OkBlipsOnceAndSuppliesTheSwitch)
{
    EXPECT_EQ(log.take(), QStringList {"modal externalPttDialog"} + rogerBeep);
    EXPECT_FALSE(keyed());
    EXPECT_EQ(outputs(path(switchTty)), TIOCM_DTR);
}

TEST_F(SwitchOnPseudoTerminal, CtsKeysAndDsrReleasesWithTheRogerBeep)
{
    log.clear();
    switchInputs(true, false);
    ASSERT_TRUE(waitUntilKeyed(true));
    EXPECT_EQ(log.take(), QStringList {});
    switchInputs(true, true);
    ASSERT_TRUE(waitUntilKeyed(false));
    EXPECT_EQ(log.take(), rogerBeep);
}

TEST_F(SwitchOnPseudoTerminal, TwoMillisecondCtsPulseKeys)
{
    // CTS is back low before the wait starts, so keying can only come from the station noticing
    // the brief change.
    switchInputs(true, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    switchInputs(false, false);
    EXPECT_TRUE(waitUntilKeyed(true));
}

TEST_F(SwitchOnPseudoTerminal, RemovedSwitchReleases)
{
    switchInputs(true, false);
    ASSERT_TRUE(waitUntilKeyed(true));
    log.clear();
    // The flag and the master's close together remove the switch; the extra wait gives a second
    // release report time to appear before the log is checked.
    setUnplugged(path(switchTty), 1);
    switchTty.closeMaster();
    ASSERT_TRUE(waitUntilKeyed(false));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !switchPort().connected(); }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(log.take(), rogerBeep) << "reported once";
}

} // namespace
