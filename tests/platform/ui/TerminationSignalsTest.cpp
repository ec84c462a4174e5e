#include "platform/ui/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class TerminationSignal : public ::testing::TestWithParam<int> { };

// The handler only writes a byte: the program hears of the signal in its event loop.
TEST_P(TerminationSignal, ArrivesAsAQtSignalInTheEventLoop)
{
    platform::TerminationSignals termination;
    QSignalSpy received(&termination, &platform::TerminationSignals::received);
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(received.isEmpty()) << "nothing runs inside the handler";
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.takeFirst().at(0).toInt(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, TerminationSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
    [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
