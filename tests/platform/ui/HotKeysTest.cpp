/*
 * Checks FakeHotKeys, which logs every register and unregister call and can be told to refuse a
 * combination. A press reaches the message hook only while some identifier holds that combination.
 * It also checks that X11HotKeys registers nothing without an X connection. The fixture's hook
 * collects every delivered message in received.
 */
#include "platform/ui/HotKeys.h"
#include "FakeHotKeys.h"
#include "platform/ui/X11HotKeys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FakeHotKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hotKeys.setMessageHook(
            [this](const HotKeyMessage& message) { received.push_back(message); });
    }

    EventLog log;
    // Declared after log because it is constructed with a reference to it, and members are
    // initialized in declaration order.
    FakeHotKeys hotKeys {log};
    std::vector<HotKeyMessage> received;
};

TEST_F(FakeHotKeysTest, RegisteredPressReachesTheHook)
{
    EXPECT_TRUE(hotKeys.registerHotKey(1, Qt::CTRL | Qt::Key_1));
    hotKeys.press(Qt::CTRL | Qt::Key_1);
    hotKeys.press(Qt::Key_1); // another combination
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 1);
    EXPECT_EQ(received[0].keys, Qt::CTRL | Qt::Key_1);
    EXPECT_EQ(log.take(), QStringList {"hotkey register 1 Ctrl+1"});
}

TEST_F(FakeHotKeysTest, UnregisteredPressIsLost)
{
    hotKeys.registerHotKey(0, Qt::Key_Escape);
    hotKeys.unregisterHotKey(0);
    // The second call is still logged, though it removes nothing.
    hotKeys.unregisterHotKey(0); // not registered: ignored
    hotKeys.press(Qt::Key_Escape);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.take(),
        (QStringList {"hotkey register 0 Esc", "hotkey unregister 0", "hotkey unregister 0"}));
}

TEST_F(FakeHotKeysTest, RefusedCombinationIsNotRegistered)
{
    hotKeys.refuse(Qt::CTRL | Qt::Key_Home);
    EXPECT_FALSE(hotKeys.registerHotKey(4, Qt::CTRL | Qt::Key_Home));
    hotKeys.press(Qt::CTRL | Qt::Key_Home);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(hotKeys.isRegistered(4));
}

TEST_F(FakeHotKeysTest, CombinationBelongsToOneIdentifier)
{
    ASSERT_TRUE(hotKeys.registerHotKey(1, Qt::CTRL | Qt::Key_2));
    // Trace: Ctrl+2, held by 1, is refused to 2; moving 1 to Ctrl+3 frees Ctrl+2 for 2; each press
    // then reaches its own identifier.
    EXPECT_FALSE(hotKeys.registerHotKey(2, Qt::CTRL | Qt::Key_2));
    EXPECT_TRUE(hotKeys.registerHotKey(1, Qt::CTRL | Qt::Key_2)); // again by its holder
    ASSERT_TRUE(hotKeys.registerHotKey(1, Qt::CTRL | Qt::Key_3)); // replaces Ctrl+2
    EXPECT_TRUE(hotKeys.registerHotKey(2, Qt::CTRL | Qt::Key_2));
    hotKeys.press(Qt::CTRL | Qt::Key_3);
    hotKeys.press(Qt::CTRL | Qt::Key_2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 1);
    EXPECT_EQ(received[1].id, 2);
}

TEST(X11HotKeysWithoutX, RegistersNothing)
{
    // The unit tests run on the offscreen platform, which has no X connection.
    X11HotKeys hotKeys;
    EXPECT_FALSE(hotKeys.registerHotKey(0, Qt::Key_Escape));
    // Called only to show it returns without an X connection.
    hotKeys.unregisterHotKey(0);
}

} // namespace
