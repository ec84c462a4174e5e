/*
 * Runs SerialPort over the real Qt-based backend on a pseudo-terminal slave. This checks signals
 * on open and close, the tty flags an opening sets, refusal of a second opening and the error
 * texts. A pseudo-terminal has no modem lines, so setting RTS or DTR raises an error while the
 * port stays open.
 */
#include "PseudoTerminal.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/serial/SerialPort.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

using platform::SerialPort;

namespace {

// The real backend on a pseudo-terminal, which has no modem lines.
class RealSerialTest : public ::testing::Test {
protected:
    RealSerialTest() { platform::SerialBackends::install(&backend); }
    ~RealSerialTest() override { platform::SerialBackends::install(nullptr); }

    // A fatal assertion here stops the test before its body when openpty failed and the path is
    // empty.
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        port.setPort(pty.path());
    }

    // Raises the port's error and answers its text.
    template <class Action> static QString errorText(Action action)
    {
        try {
            action();
        } catch (const platform::Error& error) {
            return error.text();
        }
        return QStringLiteral("no error");
    }

    PseudoTerminal pty;
    platform::QtSerialBackend backend;
    SerialPort port;
};

TEST_F(RealSerialTest, OpensAndClosesAPseudoTerminal)
{
    // The pseudo-terminal's CTS reads as off, so the opening and the closing each report false.
    QSignalSpy connection(&port, &SerialPort::connectionChanged);
    QSignalSpy cts(&port, &SerialPort::ctsChanged);
    port.open();
    EXPECT_TRUE(port.connected());
    port.close();
    EXPECT_FALSE(port.connected());
    EXPECT_EQ(connection, (QList<QVariantList> {{true}, {false}}));
    EXPECT_EQ(cts, (QList<QVariantList> {{false}, {false}}));
}

// After the opening, HUPCL is read through the master, and the exclusive flag through a second
// descriptor on the slave.
TEST_F(RealSerialTest, OpenedTtyIsExclusiveAndHangsUpOnClose)
{
    port.open();
    termios settings {};
    ASSERT_EQ(tcgetattr(pty.master(), &settings), 0);
    EXPECT_TRUE(settings.c_cflag & HUPCL);

    // Root may open an exclusive tty anyway, which lets the test look at the flag.
    const int probe = ::open(pty.path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    int exclusive = 0;
    EXPECT_EQ(ioctl(probe, TIOCGEXCL, &exclusive), 0);
    ::close(probe);
    EXPECT_EQ(exclusive, 1);
}

// Only the prefix is compared, since the reason comes from the system. The first port must stay
// connected.
TEST_F(RealSerialTest, SecondOpeningOfThePortIsRefused)
{
    port.open();
    SerialPort second;
    second.setPort(pty.path());
    EXPECT_TRUE(errorText([&] {
        second.open();
    }).startsWith(QStringLiteral("Cannot open port %1: ").arg(pty.path())));
    EXPECT_FALSE(second.connected());
    EXPECT_TRUE(port.connected());
}

// A name inside a fresh temporary directory, which is sure not to exist.
TEST_F(RealSerialTest, MissingPortNamesThePortAndTheReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("ttyMissing"));
    port.setPort(missing);
    EXPECT_EQ(errorText([&] { port.open(); }),
        QStringLiteral("Cannot open port %1: No such file or directory").arg(missing));
    EXPECT_FALSE(port.connected());
}

// set points at setRTS or setDTR, and action is the verb phrase the error text carries.
struct LineCase {
    const char* name;
    void (SerialPort::*set)(bool);
    bool on;
    const char* action;
};

class RealSerialLines : public RealSerialTest, public ::testing::WithParamInterface<LineCase> { };

// The error leaves the port open; closing it is up to the caller.
TEST_P(RealSerialLines, MissingModemLinesRaiseAndTheCallerClosesThePort)
{
    port.open();
    EXPECT_EQ(errorText([&] { (port.*GetParam().set)(GetParam().on); }),
        QStringLiteral("Cannot %1 on port %2: Inappropriate ioctl for device")
            .arg(GetParam().action, pty.path()));
    EXPECT_TRUE(port.connected());
    port.close();
    EXPECT_FALSE(port.connected());
}

INSTANTIATE_TEST_SUITE_P(PseudoTerminal, RealSerialLines,
    ::testing::Values(LineCase {"RaiseRts", &SerialPort::setRTS, true, "raise RTS"},
        LineCase {"RaiseDtr", &SerialPort::setDTR, true, "raise DTR"},
        LineCase {"LowerRts", &SerialPort::setRTS, false, "lower RTS"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
