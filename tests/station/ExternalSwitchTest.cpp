/*
 * Tests the external switch engine with no dialog. The switch watches ttyUSB1 while the keying
 * line keys ttyUSB0. CTS on the switch port keys the line and DSR releases it, but only while the
 * switch is on. Failures of the main port come back to the caller of connect, or as a single box
 * while keying.
 */
#include "EngineFixture.h"
#include "platform/ui/Error.h"

#include <QCoreApplication>
#include <QSignalSpy>

// The external switch on its second port, without its dialog: CTS keys, DSR releases.

namespace {

class SwitchEngine : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        serial.setPorts({QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")});
        // The switch takes the second port, leaving ttyUSB0 to the keying line.
        externalSwitch().port().setPort(QStringLiteral("ttyUSB1"));
    }
    ExternalSwitch& externalSwitch() { return engines->externalSwitch(); }
};

TEST_F(SwitchEngine, ConnectingBlipsTheLineAndRaisesTheSupply)
{
    externalSwitch().setOn(true);
    externalSwitch().setSupplyLine(platform::OutputLine::Rts);
    // The expected order is: the switch port opens, CTS opens ttyUSB0 and raises RTS, DSR closes
    // it, and then the supply line RTS is raised on the switch port.
    externalSwitch().connect();
    // The opening reports CTS (keys) then DSR (releases).
    EXPECT_EQ(log.take(),
        (QStringList {"open ttyUSB1", "open ttyUSB0", "RTS on", "close ttyUSB0", "RTS on"}));
}

TEST_F(SwitchEngine, CtsKeysAndDsrReleasesWhileOn)
{
    externalSwitch().setOn(true);
    externalSwitch().connect();
    log.clear();
    QSignalSpy keyed(&externalSwitch(), &ExternalSwitch::keyed);
    QSignalSpy released(&externalSwitch(), &ExternalSwitch::released);
    serial.setCts("ttyUSB1", true);
    EXPECT_TRUE(line().isKeyed());
    serial.setDsr("ttyUSB1", true);
    EXPECT_FALSE(line().isKeyed());
    externalSwitch().setOn(false);
    serial.setCts("ttyUSB1", false);
    EXPECT_FALSE(line().isKeyed()) << "off: the switch keys nothing";
    EXPECT_EQ(keyed.count(), 1);
    // Turning the switch off counts as a release even though the line is already free.
    EXPECT_EQ(released.count(), 2) << "DSR, and switching off";
}

TEST_F(SwitchEngine, AKeyingFailureOfTheOpeningsReportIsTheConnectsOwn)
{
    serial.failOpen("ttyUSB0", "Device or resource busy");
    externalSwitch().setOn(true);
    EXPECT_THROW(externalSwitch().connect(), platform::Error);
    // connect throws instead of showing a box, leaving the message to its caller.
    EXPECT_EQ(log.take().filter("box").size(), 0) << "the caller tells it";
    serial.failOpen("ttyUSB0", QString());
}

TEST_F(SwitchEngine, AChatteringSwitchThatCannotKeyTellsItOnce)
{
    externalSwitch().setOn(true);
    externalSwitch().connect();
    serial.failOpen("ttyUSB0", "Device or resource busy");
    log.clear();
    // Four CTS edges, two of which try and fail to key, must still produce exactly one box.
    for (bool cts : {true, false, true, false})
        serial.setCts("ttyUSB1", cts);
    EXPECT_EQ(log.take().filter("box").size(), 1);
}

} // namespace
