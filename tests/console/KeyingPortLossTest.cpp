// Runs with the fake modem-line library preloaded, so that the pseudo-terminal can be keyed.
#include "PseudoTerminal.h"
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/serial/SerialPort.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

// The program keying a pseudo-terminal whose other end closes, as an adapter pulled out.
class KeyingPortLoss : public StationFixture, public ::testing::WithParamInterface<bool> {
protected:
    // `StationFixture::SetUp` is not called here; `startWith` is called directly.
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        startWith("Port=ttyUSB0\r\nPortOp=RTS\r\n");
        // The Qt serial backend replaces the recording one, and the line's port is pointed at the
        // pseudo-terminal instead of the configured ttyUSB0.
        platform::SerialBackends::install(&backend);
        station().keyingLine().port().setPort(pty.path());
    }

    PseudoTerminal pty;
    platform::QtSerialBackend backend;
};

TEST_P(KeyingPortLoss, ClosedWithinASecondUnlatchedAndToldOnce)
{
    ui().latchCheck->setChecked(GetParam());
    QTest::mousePress(ui().pttButton, Qt::LeftButton);
    ASSERT_TRUE(ui().txLamp->isLit());
    ASSERT_EQ(station().keyingLine().isLatched(), GetParam());
    log.clear();
    // Closing the master end makes the port fail as a pulled-out adapter does.
    pty.closeMaster();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return !ui().txLamp->isLit(); }, 1000 * platform::sanitizerSlowdown));
    // The extra 50 ms gives a second error box time to reach the log, so "told once" is really
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(log.take(),
        QStringList {"box Error: Se ha desconectado el puerto COM. El P.T.T. queda liberado."});
    EXPECT_FALSE(station().keyingLine().isKeyed());
    EXPECT_FALSE(station().keyingLine().isLatched());
}

// The parameter is the latch setting: true runs latched, false momentary.
INSTANTIATE_TEST_SUITE_P(PseudoTerminal, KeyingPortLoss, ::testing::Values(false, true),
    [](const auto& info) { return std::string(info.param ? "Latched" : "Momentary"); });

} // namespace
