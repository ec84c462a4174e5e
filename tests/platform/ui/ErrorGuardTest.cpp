/*
 * Checks that platform::guarded runs a callable and catches any exception it throws, so the
 * callable stops at the throw. Each exception shows one error box, which the fixture's log records
 * as "box Error: <text>". connectGuarded applies the same guard to every emission of a signal.
 */
#include "platform/ui/ErrorGuard.h"
#include "StationFixture.h"
#include "platform/ui/Error.h"

#include <QPushButton>

namespace {

class ErrorGuard : public StationFixture { };

TEST_F(ErrorGuard, RaiseShowsOneStandardBoxAndSkipsTheRest)
{
    bool after = false;
    platform::guarded([&] {
        log.add("before");
        throw platform::Error("Puerto ocupado");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(log.take(), (QStringList {"before", "box Error: Puerto ocupado"}));
}

TEST_F(ErrorGuard, ForeignExceptionsAreShownToo)
{
    platform::guarded([] { throw std::runtime_error("bad"); });
    platform::guarded([] { throw 42; });
    // An exception without text, an int here, still gets a box, with nothing after the prefix.
    EXPECT_EQ(log.take(), (QStringList {"box Error: bad", "box Error: "}));
}

TEST_F(ErrorGuard, GuardedConnectionKeepsTheEventLoopSafe)
{
    QPushButton button;
    int runs = 0;
    platform::connectGuarded(&button, &QPushButton::clicked, &button, [&](bool) {
        ++runs;
        throw platform::Error("fallo");
    });
    button.click();
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(log.take(), (QStringList {"box Error: fallo", "box Error: fallo"}));
}

} // namespace
