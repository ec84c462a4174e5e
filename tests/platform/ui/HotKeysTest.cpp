#include "platform/ui/HotKeys.h"
#include "FakeHotKeys.h"
#include "platform/ui/X11HotKeys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(addGlobalAtom, SameNameSameAtomIgnoringCase)
{
    const int uno = addGlobalAtom("Uno");
    const int dos = addGlobalAtom("Dos");
    EXPECT_GE(uno, 0xC000);
    EXPECT_GE(dos, 0xC000);
    EXPECT_NE(uno, dos);
    EXPECT_EQ(addGlobalAtom("Uno"), uno);
    EXPECT_EQ(addGlobalAtom("UNO"), uno);
}

class FakeHotKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hotKeys.setMessageHook(
            [this](const HotKeyMessage& message) { received.push_back(message); });
    }

    EventLog log;
    FakeHotKeys hotKeys {log};
    std::vector<HotKeyMessage> received;
};

TEST_F(FakeHotKeysTest, RegisteredPressReachesTheHook)
{
    EXPECT_TRUE(hotKeys.registerHotKey(49153, ModControl, 49));
    hotKeys.press(ModControl, 49);
    hotKeys.press(0, 49); // another combination
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 49153);
    EXPECT_EQ(received[0].modifiers, unsigned(ModControl));
    EXPECT_EQ(received[0].virtualKey, 49);
    EXPECT_EQ(log.take(), QStringList {"hotkey register 49153 2 49"});
}

TEST_F(FakeHotKeysTest, UnregisteredPressIsLost)
{
    hotKeys.registerHotKey(49152, 0, VkEscape);
    hotKeys.unregisterHotKey(49152);
    hotKeys.unregisterHotKey(49152); // not registered: ignored
    hotKeys.press(0, VkEscape);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.take(),
        (QStringList {
            "hotkey register 49152 0 27", "hotkey unregister 49152", "hotkey unregister 49152"}));
}

TEST_F(FakeHotKeysTest, RefusedCombinationIsNotRegistered)
{
    hotKeys.refuse(ModControl, VkHome);
    EXPECT_FALSE(hotKeys.registerHotKey(49156, ModControl, VkHome));
    hotKeys.press(ModControl, VkHome);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(hotKeys.isRegistered(49156));
}

TEST_F(FakeHotKeysTest, CombinationBelongsToOneIdentifier)
{
    ASSERT_TRUE(hotKeys.registerHotKey(1, ModControl, 50));
    EXPECT_FALSE(hotKeys.registerHotKey(2, ModControl, 50));
    EXPECT_TRUE(hotKeys.registerHotKey(1, ModControl, 50)); // again by its holder
    ASSERT_TRUE(hotKeys.registerHotKey(1, ModControl, 51)); // replaces Ctrl+2
    EXPECT_TRUE(hotKeys.registerHotKey(2, ModControl, 50));
    hotKeys.press(ModControl, 51);
    hotKeys.press(ModControl, 50);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 1);
    EXPECT_EQ(received[1].id, 2);
}

TEST(X11HotKeysWithoutX, RegistersNothing)
{
    // The unit tests run on the offscreen platform, which has no X connection.
    X11HotKeys hotKeys;
    EXPECT_FALSE(hotKeys.registerHotKey(addGlobalAtom("Espacio"), 0, VkEscape));
    hotKeys.unregisterHotKey(addGlobalAtom("Espacio"));
}

} // namespace
