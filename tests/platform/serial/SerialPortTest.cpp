/*
 * Checks SerialPort against FakeSerialBackend, comparing one EventLog in which backend calls and
 * port signals interleave in the order they happened. Tables of call sequences and failures cover
 * open, close, rename, output lines and input changes. Separate tests cover signal handlers that
 * close or throw during an opening, quiet destruction, and input watching only while slots are
 * connected. They also cover losses delivered through the event loop, and input changes that come
 * from another thread, are queued to the UI thread and are dropped when the port closes first.
 */
#include "platform/serial/SerialPort.h"
#include "FakeSerial.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using platform::SerialPort;

namespace {

const QString usb0 = QStringLiteral("ttyUSB0");
const QString usb1 = QStringLiteral("ttyUSB1");

// The port and the fake share one log; the port's signals are logged as
// "connection on", "CTS signal off", "DSR signal on".
class SerialPortTest : public ::testing::Test {
protected:
    SerialPortTest()
    {
        platform::SerialBackends::install(&backend);
        backend.setPorts({usb0, usb1});
        port.setPort(usb0);
        logSignals(port);
    }
    ~SerialPortTest() override { platform::SerialBackends::install(nullptr); }

    // Each slot logs its signal's name followed by "on" or "off", so signals and backend events
    // read as one sequence.
    void logSignals(SerialPort& logged)
    {
        const auto add = [this](const char* what) {
            return [this, what](
                       bool on) { log.add(QStringLiteral("%1 %2").arg(what, on ? "on" : "off")); };
        };
        QObject::connect(&logged, &SerialPort::connectionChanged, add("connection"));
        QObject::connect(&logged, &SerialPort::ctsChanged, add("CTS signal"));
        QObject::connect(&logged, &SerialPort::dsrChanged, add("DSR signal"));
    }

    EventLog log;
    FakeSerialBackend backend {log};
    SerialPort port;
};

using Steps = std::function<void(SerialPort&, FakeSerialBackend&)>;

// steps drives the port and the fake; expected is the whole log they must leave.
struct SequenceCase {
    const char* name;
    Steps steps;
    QStringList expected;
};

// An opening is reported as connection first, then the current CTS, then DSR. A closing reports
// both inputs off, whatever the lines really are.
const QStringList opened0 = {"open ttyUSB0", "connection on", "CTS signal off", "DSR signal off"};
const QStringList closed0 = {"close ttyUSB0", "connection off", "CTS signal off", "DSR signal off"};

// Lets gtest print the case name instead of raw bytes when a case fails.
std::ostream& operator<<(std::ostream& os, const SequenceCase& c)
{
    return os << c.name;
}

class ComPortSequence : public SerialPortTest,
                        public ::testing::WithParamInterface<SequenceCase> { };

TEST_P(ComPortSequence, LogsTheExpectedEvents)
{
    GetParam().steps(port, backend);
    EXPECT_EQ(log.events(), GetParam().expected);
}

const SequenceCase sequenceCases[] = {
    {"OpenReportsConnectionThenCtsThenDsr", [](SerialPort& p, auto&) { p.open(); }, opened0},
    {"OpenTwiceOpensOnce",
        [](SerialPort& p, auto&) {
            p.open();
            p.open();
        },
        opened0},
    {"ConnectedTrueTwiceOpensOnce",
        [](SerialPort& p, auto&) {
            // setConnected(true) acts as open, and a second call finds the port already open.
            p.setConnected(true);
            p.setConnected(true);
        },
        opened0},
    {"OpenReportsTheCurrentInputs",
        [](SerialPort& p, FakeSerialBackend& b) {
            // An input that is already on before the opening is reported by the opening.
            b.setCts(usb0, true);
            p.open();
        },
        {"open ttyUSB0", "connection on", "CTS signal on", "DSR signal off"}},
    {"CloseOfClosedPortDoesNothing", [](SerialPort& p, auto&) { p.close(); }, {}},
    {"ConnectedFalseOnClosedPortDoesNothing", [](SerialPort& p, auto&) { p.setConnected(false); },
        {}},
    {"CloseReportsBothLinesOff",
        [](SerialPort& p, FakeSerialBackend& b) {
            // Both inputs are still on at the backend, yet the close reports them off.
            b.setCts(usb0, true);
            b.setDsr(usb0, true);
            p.open();
            p.setConnected(false);
        },
        QStringList {"open ttyUSB0", "connection on", "CTS signal on", "DSR signal on"} + closed0},
    {"RaisedLineIsDroppedByTheClose",
        [](SerialPort& p, auto&) {
            // The close drops RTS without any "RTS off" call to the backend.
            p.open();
            p.setRTS(true);
            p.close();
        },
        opened0 + QStringList {"RTS on"} + closed0},
    {"DtrRaisedAndLowered",
        [](SerialPort& p, auto&) {
            p.open();
            p.setDTR(true);
            p.setDTR(false);
        },
        opened0 + QStringList {"DTR on", "DTR off"}},
    {"RenameWhileOpenClosesAndReopens",
        [](SerialPort& p, auto&) {
            // The rename closes and reopens, and RTS is not raised again on the new port.
            p.open();
            p.setRTS(true);
            p.setPort(usb1);
        },
        opened0 + QStringList {"RTS on"} + closed0
            + QStringList {"open ttyUSB1", "connection on", "CTS signal off", "DSR signal off"}},
    {"RenameToTheSameNameDoesNothing",
        [](SerialPort& p, auto&) {
            p.open();
            p.setPort(usb0);
        },
        opened0},
    {"RenameWhileClosedOnlyNames",
        [](SerialPort& p, auto&) {
            p.setPort(usb1);
            p.open();
        },
        {"open ttyUSB1", "connection on", "CTS signal off", "DSR signal off"}},
    {"InputChangesWhileOpenAreReported",
        [](SerialPort& p, FakeSerialBackend& b) {
            // The repeated CTS on at the third step is not reported; only real changes are.
            p.open();
            b.setCts(usb0, true);
            b.setDsr(usb0, true);
            b.setCts(usb0, true);
            b.setCts(usb0, false);
        },
        opened0 + QStringList {"CTS signal on", "DSR signal on", "CTS signal off"}},
    {"InputChangesOfOtherPortsAreNotReported",
        [](SerialPort& p, FakeSerialBackend& b) {
            p.open();
            b.setCts(usb1, true);
        },
        opened0},
    {"InputChangesWhileClosedAreNotReported",
        [](SerialPort& p, FakeSerialBackend& b) {
            p.open();
            p.close();
            b.setDsr(usb0, true);
        },
        opened0 + closed0},
};

INSTANTIATE_TEST_SUITE_P(Fake, ComPortSequence, ::testing::ValuesIn(sequenceCases),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    Steps setup;
    Steps failing;
    QString text;
    bool openAfter;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c)
{
    return os << c.name;
}

class ComPortFailure : public SerialPortTest, public ::testing::WithParamInterface<FailureCase> { };

// The setup's events are cleared, so the checks see only the failing step. The failure must raise,
// must never report a connection and must never set an output line.
TEST_P(ComPortFailure, RaisesTheTextAndChangesNothingElse)
{
    const FailureCase& c = GetParam();
    c.setup(port, backend);
    log.clear();
    try {
        c.failing(port, backend);
        FAIL() << "no error raised";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.text(), c.text);
    }
    EXPECT_EQ(port.connected(), c.openAfter);
    EXPECT_FALSE(log.events().contains(QStringLiteral("connection on")));
    EXPECT_TRUE(log.events().filter(QRegularExpression("^(RTS|DTR) ")).isEmpty());
}

const FailureCase failureCases[] = {
    {"OpenOfMissingPort",
        [](auto&, FakeSerialBackend& b) { b.failOpen(usb0, "No such file or directory"); },
        [](SerialPort& p, auto&) { p.open(); },
        "Cannot open port ttyUSB0: No such file or directory", false},
    {"ConnectOfMissingPort",
        [](auto&, FakeSerialBackend& b) { b.failOpen(usb0, "No such file or directory"); },
        [](SerialPort& p, auto&) { p.setConnected(true); },
        "Cannot open port ttyUSB0: No such file or directory", false},
    {"RenameToPortThatFailsLeavesItClosed",
        [](SerialPort& p, FakeSerialBackend& b) {
            // The rename closes ttyUSB1's predecessor before the failed open, so openAfter is
            // false.
            p.open();
            b.failOpen(usb1, "Permission denied");
        },
        [](SerialPort& p, auto&) { p.setPort(usb1); },
        "Cannot open port ttyUSB1: Permission denied", false},
    {"RaiseOnPortWithoutLines",
        [](SerialPort& p, FakeSerialBackend& b) {
            // A refused line change raises, but the port stays open.
            p.open();
            b.failLines(true);
        },
        [](SerialPort& p, auto&) { p.setRTS(true); },
        "Cannot raise RTS on port ttyUSB0: Inappropriate ioctl for device", true},
    {"LowerOnPortWithoutLines",
        [](SerialPort& p, FakeSerialBackend& b) {
            p.open();
            b.failLines(true);
        },
        [](SerialPort& p, auto&) { p.setDTR(false); },
        "Cannot lower DTR on port ttyUSB0: Inappropriate ioctl for device", true},
    {"RaiseOnClosedPort", [](auto&, auto&) {}, [](SerialPort& p, auto&) { p.setDTR(true); },
        "Cannot raise DTR on port ttyUSB0: The port is not open.", false},
};

INSTANTIATE_TEST_SUITE_P(Fake, ComPortFailure, ::testing::ValuesIn(failureCases),
    [](const auto& info) { return std::string(info.param.name); });

// Setting an empty reason clears the injected failure.
TEST_F(SerialPortTest, ClearedOpenFailureOpensAgain)
{
    backend.failOpen(usb0, QStringLiteral("Device or resource busy"));
    EXPECT_THROW(port.open(), platform::Error);
    backend.failOpen(usb0, QString());
    port.open();
    EXPECT_TRUE(port.connected());
}

// The fake refuses a name another SerialPort holds open, and gives it out again once that one
// closes.
TEST_F(SerialPortTest, PortOpenInAnotherComPortIsRefused)
{
    SerialPort keying;
    keying.setPort(usb0);
    keying.open();
    try {
        port.open();
        FAIL() << "opened twice";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.text(), "Cannot open port ttyUSB0: Device or resource busy");
    }
    EXPECT_FALSE(port.connected());
    keying.close();
    port.open();
    EXPECT_TRUE(port.connected());
}

// Closing from the CTS handler stops the rest of the opening report: DSR is never reported, and
// the closing report follows at once.
TEST_F(SerialPortTest, CtsHandlerThatClosesThePortGetsNoDsrReportOfTheOpening)
{
    QObject::connect(&port, &SerialPort::ctsChanged, &port, [this](bool on) {
        if (on)
            port.close();
    });
    backend.setCts(usb0, true);
    port.open();
    EXPECT_EQ(
        log.events(), (QStringList {"open ttyUSB0", "connection on", "CTS signal on"} + closed0));
}

// The handler's error leaves open() with the port still open, and DSR goes unreported.
TEST_F(SerialPortTest, HandlerFailureDuringTheOpeningReportReachesTheOpenerWithThePortOpen)
{
    QObject::connect(&port, &SerialPort::ctsChanged, &port,
        [] { throw platform::Error(QStringLiteral("keying port missing")); });
    EXPECT_THROW(port.open(), platform::Error);
    EXPECT_TRUE(port.connected());
    EXPECT_EQ(log.events(), (QStringList {"open ttyUSB0", "connection on", "CTS signal off"}));
}

// Destruction closes the backend port but emits no signals and logs no DTR off.
TEST_F(SerialPortTest, DestroyingAnOpenPortClosesItQuietly)
{
    {
        SerialPort other;
        other.setPort(usb1);
        logSignals(other);
        other.open();
        other.setDTR(true);
        log.clear();
    }
    EXPECT_EQ(log.events(), QStringList {"close ttyUSB1"});
}

// unheard has no connected slots, so its inputs go unwatched; port's logging slots make usb0
// watched.
TEST_F(SerialPortTest, InputLinesAreWatchedOnlyWhileSomeoneListens)
{
    SerialPort unheard;
    unheard.setPort(usb1);
    unheard.open();
    port.open();
    EXPECT_FALSE(backend.watched(usb1));
    EXPECT_TRUE(backend.watched(usb0));
}

// The loss arrives through the event loop. The port closes as a normal close does, then emits lost
// once. The unplugged port also leaves the backend's list.
TEST_F(SerialPortTest, UnpluggedOpenPortIsClosedAndReportedOnce)
{
    QObject::connect(&port, &SerialPort::lost, [this] { log.add(QStringLiteral("lost")); });
    port.open();
    port.setRTS(true);
    backend.unplug(usb0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(port.connected());
    EXPECT_EQ(log.events(), opened0 + QStringList {"RTS on"} + closed0 + QStringList {"lost"});
    EXPECT_EQ(backend.availablePorts(), QStringList {usb1});
}

// A loss still waiting in the event loop when the port closes is never reported.
TEST_F(SerialPortTest, LossNoticedAfterTheCloseIsDropped)
{
    QObject::connect(&port, &SerialPort::lost, [this] { log.add(QStringLiteral("lost")); });
    port.open();
    backend.unplug(usb0);
    port.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events(), opened0 + closed0);
}

// Input changes that come from another thread, as the real line watcher's do.
class RemoteInputsBackend final : public platform::SerialBackend {
public:
    QStringList availablePorts() const override { return {}; }
    std::unique_ptr<platform::SerialDevice> open(const QString&) override
    {
        return std::make_unique<Device>(*this);
    }
    // Returns once the change has been handed over.
    void changeFromAnotherThread(platform::ModemLines lines)
    {
        // Joining makes sure the callback has run before this returns.
        std::thread([&] { changed_(lines); }).join();
    }

private:
    struct Device final : platform::SerialDevice {
        explicit Device(RemoteInputsBackend& backend) : backend(backend) { }
        void setRts(bool) override { }
        void setDtr(bool) override { }
        // Reports all inputs off at the opening and keeps the callback for later changes.
        platform::ModemLines watchInputLines(
            std::function<void(platform::ModemLines)> changed) override
        {
            backend.changed_ = std::move(changed);
            return {};
        }
        void onLost(std::function<void()>) override { }
        RemoteInputsBackend& backend;
    };
    std::function<void(platform::ModemLines)> changed_;
};

class ComPortThreadTest : public SerialPortTest {
protected:
    // Installed last, so it replaces the fixture's fake for the opening made here. The opening's
    // events are cleared.
    ComPortThreadTest()
    {
        platform::SerialBackends::install(&remote);
        // Stays true only if every CTS report runs on the application's main thread.
        QObject::connect(&port, &SerialPort::ctsChanged,
            [this] { onUiThread = onUiThread && QThread::currentThread() == qApp->thread(); });
        port.open();
        log.clear();
    }

    RemoteInputsBackend remote;
    bool onUiThread = true;
};

// Nothing is logged until the event loop runs. Only CTS is reported, since DSR stays off as at the
// opening.
TEST_F(ComPortThreadTest, ChangesArriveQueuedOnTheUiThread)
{
    remote.changeFromAnotherThread({.cts = true, .dsr = false});
    EXPECT_TRUE(log.events().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events(), QStringList {"CTS signal on"});
    EXPECT_TRUE(onUiThread);
}

// The change queued before the close is dropped, even though the port is open again by the time
// the event loop runs.
TEST_F(ComPortThreadTest, ChangePendingAtTheCloseIsDropped)
{
    remote.changeFromAnotherThread({.cts = true, .dsr = true});
    port.close();
    port.open();
    log.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.events().isEmpty());
}

} // namespace
