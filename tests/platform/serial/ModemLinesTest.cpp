// Runs with the fake modem-line library preloaded (see CMakeLists.txt), which gives the
// pseudo-terminal RTS, DTR, CTS and DSR and records every change of an output line.
#include "FakeModemLines.h"
#include "PseudoTerminal.h"
#include "platform/serial/QtSerialBackend.h"
#include "platform/serial/SerialPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using platform::SerialPort;

namespace {

using namespace fakeModemLines;

class ModemLinesTest : public ::testing::Test {
protected:
    ModemLinesTest() { platform::SerialBackends::install(&backend); }
    ~ModemLinesTest() override
    {
        platform::SerialBackends::install(nullptr);
        qunsetenv("VEXOLAN_MODEM_RECORD");
    }

    void SetUp() override
    {
        ASSERT_TRUE(setInputs && countChanges && outputs && setUnplugged)
            << "the fake modem-line library is not preloaded";
        ASSERT_TRUE(pty.isValid() && recordDir.isValid());
        qputenv("VEXOLAN_MODEM_RECORD", recordPath().toLocal8Bit());
        countChanges(0);
        unplug(false);
        changeInputs(false, false);
        port.setPort(pty.path());
    }

    void changeInputs(bool cts, bool dsr) { setInputs(device().constData(), cts, dsr); }
    // Every modem-control call on the port fails as on an adapter pulled out.
    void unplug(bool unplugged) { setUnplugged(device().constData(), unplugged); }
    QByteArray device() const { return pty.path().toLocal8Bit(); }
    QString recordPath() const { return recordDir.filePath(QStringLiteral("modem.log")); }
    QStringList recorded() const
    {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir recordDir;
    PseudoTerminal pty;
    platform::QtSerialBackend backend;
    SerialPort port;
};

// The first opening of a tty: the kernel raises both lines (the pseudo-terminal starts at
// 38400 baud), B0 lowers them, and the port lowers them once more.
const QStringList firstOpening {"raise RTS DTR", "lower RTS DTR", "lower RTS DTR"};

struct SequenceCase {
    const char* name;
    std::function<void(SerialPort&)> keying;
    QStringList expected;
};

class ModemLineSequence : public ModemLinesTest,
                          public ::testing::WithParamInterface<SequenceCase> { };

TEST_P(ModemLineSequence, RecordsTheLineChanges)
{
    port.open();
    GetParam().keying(port);
    port.close();
    EXPECT_EQ(recorded(), firstOpening + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Preloaded, ModemLineSequence,
    ::testing::Values(SequenceCase {"OpenAndClose", [](SerialPort&) {}, {"close"}},
        SequenceCase {"KeyedOnRts", [](SerialPort& p) { p.setRTS(true); },
            {"raise RTS", "lower RTS", "close"}},
        SequenceCase {"KeyedOnDtr", [](SerialPort& p) { p.setDTR(true); },
            {"raise DTR", "lower DTR", "close"}},
        SequenceCase {"LoweredBeforeTheClose",
            [](SerialPort& p) {
                p.setDTR(true);
                p.setDTR(false);
            },
            {"raise DTR", "lower DTR", "close"}},
        SequenceCase {"KeyedOnBoth",
            [](SerialPort& p) {
                p.setRTS(true);
                p.setDTR(true);
            },
            {"raise RTS", "raise DTR", "lower RTS DTR", "close"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The kernel raises both lines when a tty opens at a rate other than B0, which would blip a
// transmitter keyed by the line that is not chosen; only the very first opening may do that.
TEST_F(ModemLinesTest, OnlyTheFirstOpeningRaisesTheLines)
{
    port.open();
    port.close();
    QFile::remove(recordPath());
    port.open();
    port.setRTS(true);
    port.close();
    EXPECT_EQ(recorded(), (QStringList {"lower RTS DTR", "raise RTS", "lower RTS", "close"}));
}

TEST_F(ModemLinesTest, ReopenAfterRenameStartsWithBothLinesLow)
{
    PseudoTerminal other;
    port.open();
    port.setRTS(true);
    port.setPort(other.path());
    EXPECT_EQ(recorded(),
        (firstOpening + QStringList {"raise RTS", "lower RTS", "close"} + firstOpening));
}

TEST_F(ModemLinesTest, KeyedPortWhoseOtherEndClosesIsClosedAndReportedLost)
{
    QStringList events;
    QObject::connect(&port, &SerialPort::connectionChanged,
        [&](bool open) { events.append(open ? "open" : "closed"); });
    QObject::connect(&port, &SerialPort::lost, [&] { events.append("lost"); });
    port.open();
    port.setRTS(true);
    QElapsedTimer clock;
    clock.start();
    pty.closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 3; }, 5000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(events, (QStringList {"open", "closed", "lost"}));
    EXPECT_FALSE(port.connected());
    EXPECT_EQ(recorded().mid(recorded().indexOf("raise RTS")),
        (QStringList {"raise RTS", "lower RTS", "close"}));
}

// Records the input-line signals of the port.
class ModemLineEvents : public ModemLinesTest {
protected:
    void SetUp() override
    {
        ModemLinesTest::SetUp();
        const auto log = [this](const char* line) {
            return [this, line](bool on) {
                events.append(QStringLiteral("%1 %2").arg(line, on ? "on" : "off"));
                onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
            };
        };
        QObject::connect(&port, &SerialPort::ctsChanged, log("CTS"));
        QObject::connect(&port, &SerialPort::dsrChanged, log("DSR"));
    }

    // Waits for the watcher to report, with a deadline.
    bool waitForEvents(qsizetype count)
    {
        return QTest::qWaitFor([&] { return events.size() >= count; }, 5000);
    }

    QStringList events;
    bool onUiThread = true;
};

// Closing puts back the settings the port had when it was opened, here without hang-up.
TEST_F(ModemLinesTest, RaisedLineDropsAtCloseEvenWhenLoweringItFails)
{
    ASSERT_TRUE(pty.setHangUpOnClose(false));
    port.open();
    port.setRTS(true);
    unplug(true);
    port.close();
    EXPECT_EQ(outputs(device().constData()), 0);
}

// Each case watches the lines with the driver's change counts or by their levels only.
class ModemLineWatch : public ModemLineEvents, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ModemLineEvents::SetUp();
        countChanges(GetParam());
    }
};

TEST_P(ModemLineWatch, OpeningReportsTheCurrentInputs)
{
    changeInputs(true, false);
    port.open();
    EXPECT_EQ(events, (QStringList {"CTS on", "DSR off"}));
}

TEST_P(ModemLineWatch, ChangesReachTheUiThreadInOrder)
{
    port.open();
    changeInputs(true, false);
    ASSERT_TRUE(waitForEvents(3));
    changeInputs(true, true);
    ASSERT_TRUE(waitForEvents(4));
    changeInputs(false, false);
    ASSERT_TRUE(waitForEvents(6));
    EXPECT_EQ(
        events, (QStringList {"CTS off", "DSR off", "CTS on", "DSR on", "CTS off", "DSR off"}));
    EXPECT_TRUE(onUiThread);
}

// A released switch that bounced on its way must not stay reported pressed.
TEST_P(ModemLineWatch, BounceEndingOffEndsReportedOff)
{
    changeInputs(false, true);
    port.open();
    for (const bool dsr : {false, true, false})
        changeInputs(false, dsr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return events.size() > 2 && events.last() == "DSR off"; }, 5000))
        << events.join(", ").toStdString();
}

TEST_P(ModemLineWatch, UnpluggedAdapterReleasesItsLines)
{
    changeInputs(true, true);
    port.open();
    unplug(true);
    ASSERT_TRUE(waitForEvents(4));
    EXPECT_EQ(events, (QStringList {"CTS on", "DSR on", "CTS off", "DSR off"}));
}

TEST_P(ModemLineWatch, CloseStopsTheWatcherPromptly)
{
    port.open();
    QElapsedTimer clock;
    clock.start();
    port.close();
    EXPECT_LT(clock.elapsed(), 1000);
    changeInputs(true, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList {"CTS off", "DSR off", "CTS off", "DSR off"}));
}

INSTANTIATE_TEST_SUITE_P(Preloaded, ModemLineWatch, ::testing::Values(true, false),
    [](const auto& info) { return std::string(info.param ? "ChangesCounted" : "LevelsOnly"); });

// Both lines go on and off again faster than the watcher polls.
TEST_F(ModemLineEvents, PulseShorterThanThePollIsReportedAsTwoChanges)
{
    countChanges(1);
    port.open();
    changeInputs(true, true);
    changeInputs(false, false);
    ASSERT_TRUE(waitForEvents(6));
    EXPECT_EQ(
        events, (QStringList {"CTS off", "DSR off", "CTS on", "DSR on", "CTS off", "DSR off"}));
}

} // namespace
