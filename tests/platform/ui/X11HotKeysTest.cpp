#include "platform/ui/X11HotKeys.h"
#include "Xdotool.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <QtCore/qtestsupport_core.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

using namespace platform;

namespace {

constexpr uint16_t numLock = XCB_MOD_MASK_2;
constexpr uint16_t lockVariants[] = {0, XCB_MOD_MASK_LOCK, numLock, XCB_MOD_MASK_LOCK | numLock};

// Another program on the same display, as the operator's desktop would run it.
class OtherClient {
public:
    OtherClient()
        : connection_(xcb_connect(nullptr, nullptr)),
          symbols_(xcb_key_symbols_alloc(connection_))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~OtherClient()
    {
        xcb_key_symbols_free(symbols_);
        xcb_disconnect(connection_);
    }

    // How many of the lock variants of the combination the server grants this client.
    int grab(uint16_t modifiers, xcb_keysym_t keysym)
    {
        xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(symbols_, keysym);
        int granted = 0;
        for (uint16_t locks : lockVariants) {
            const auto cookie = xcb_grab_key_checked(connection_, 0, root_, modifiers | locks,
                keycodes[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
            granted += error ? 0 : 1;
            free(error);
        }
        free(keycodes);
        return granted;
    }

    uint16_t modifierState()
    {
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> reply(
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr),
            &free);
        return reply ? reply->mask : 0;
    }

private:
    xcb_connection_t* connection_;
    xcb_key_symbols_t* symbols_;
    xcb_window_t root_ = 0;
};

void pressKeys(const QString& keys)
{
    xdotool({QStringLiteral("key"), keys});
}

// Counts the presses of one key that the server sends the program, repetitions included.
// Installed after the service, it sees them before the service takes them.
class ServerPresses final : public QAbstractNativeEventFilter {
public:
    explicit ServerPresses(xcb_keysym_t keysym)
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection());
        xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(symbols, keysym);
        keycode_ = keycodes ? keycodes[0] : 0;
        free(keycodes);
        xcb_key_symbols_free(symbols);
        qGuiApp->installNativeEventFilter(this);
    }
    ~ServerPresses() override { qGuiApp->removeNativeEventFilter(this); }

    int count = 0;

private:
    static xcb_connection_t* connection()
    {
        return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_KEY_PRESS
            && reinterpret_cast<const xcb_key_press_event_t*>(event)->detail == keycode_)
            ++count;
        return false;
    }

    xcb_keycode_t keycode_ = 0;
};

struct StationHotKey {
    const char* name;
    QKeyCombination combination;
    const char* keys; // as xdotool names them
};

// The station's five hot keys, each under an identifier of its own.
const StationHotKey stationHotKeys[] = {
    {"Espacio", Qt::Key_Escape, "Escape"},
    {"Uno", Qt::CTRL | Qt::Key_1, "ctrl+1"},
    {"Dos", Qt::CTRL | Qt::Key_2, "ctrl+2"},
    {"Tres", Qt::CTRL | Qt::Key_3, "ctrl+3"},
    {"Repetir", Qt::CTRL | Qt::Key_Home, "ctrl+Home"},
};

int idOf(const char* name)
{
    const auto named = std::ranges::find_if(
        stationHotKeys, [name](const StationHotKey& key) { return qstrcmp(key.name, name) == 0; });
    return int(named - std::begin(stationHotKeys));
}

class X11HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hotKeys->setMessageHook(
            [this](const HotKeyMessage& message) { received.push_back(message); });
    }

    void registerAll()
    {
        for (const auto& hotKey : stationHotKeys)
            ASSERT_TRUE(
                hotKeys->registerHotKey(idOf(hotKey.name), hotKey.combination))
                << hotKey.name;
    }

    // Waits until the hook has seen `count` presses.
    bool receive(size_t count)
    {
        return QTest::qWaitFor([&] { return received.size() >= count; }, 5000);
    }

    // Presses the keys and then Esc, which must be registered: Esc arriving alone shows that
    // the keys, which would have arrived first, were lost.
    void expectLostBeforeEscape(const char* keys)
    {
        pressKeys(QString::fromLatin1(keys));
        pressKeys("Escape");
        ASSERT_TRUE(receive(1));
        QCoreApplication::processEvents();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].id, idOf("Espacio"));
    }

    std::unique_ptr<X11HotKeys> hotKeys = std::make_unique<X11HotKeys>();
    std::vector<HotKeyMessage> received;
    OtherClient other;
};

struct PressCase {
    StationHotKey hotKey;
    const char* lockKey; // pressed before, and again after, to toggle a lock; or nullptr
    uint16_t lockModifier;
};

class StationHotKeyPress : public X11HotKeysTest, public ::testing::WithParamInterface<PressCase> {
protected:
    void TearDown() override
    {
        if (GetParam().lockKey && (other.modifierState() & GetParam().lockModifier))
            pressKeys(QString::fromLatin1(GetParam().lockKey));
    }
};

TEST_P(StationHotKeyPress, ReachesTheHookWithItsMessage)
{
    const auto& [hotKey, lockKey, lockModifier] = GetParam();
    registerAll();
    if (lockKey) {
        pressKeys(QString::fromLatin1(lockKey));
        ASSERT_TRUE(other.modifierState() & lockModifier);
    }
    pressKeys(QString::fromLatin1(hotKey.keys));
    ASSERT_TRUE(receive(1));
    EXPECT_EQ(received[0].id, idOf(hotKey.name));
    EXPECT_EQ(received[0].keys, hotKey.combination);
}

std::vector<PressCase> pressCases()
{
    std::vector<PressCase> cases;
    for (const auto& hotKey : stationHotKeys) {
        cases.push_back({hotKey, nullptr, 0});
        cases.push_back({hotKey, "Num_Lock", numLock});
        cases.push_back({hotKey, "Caps_Lock", XCB_MOD_MASK_LOCK});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    X11HotKeys, StationHotKeyPress, ::testing::ValuesIn(pressCases()), [](const auto& info) {
        return std::string(info.param.hotKey.name) + (info.param.lockKey ? info.param.lockKey : "");
    });

// Records the keys that reach it.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

// Hot keys reach no window, not even one of the program's own with the focus; the plain key
// pressed after them shows that the window had it.
TEST_F(X11HotKeysTest, FocusedWindowOfTheProgramDoesNotSeeTheKey)
{
    registerAll();
    KeyRecorder window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.hasFocus(); }, 5000));
    pressKeys("Escape");
    pressKeys("ctrl+Home");
    pressKeys("a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.keys.contains(Qt::Key_A); }, 5000));
    EXPECT_FALSE(window.keys.contains(Qt::Key_Escape));
    EXPECT_FALSE(window.keys.contains(Qt::Key_Home)); // the window does not see Ctrl+Home either
    EXPECT_TRUE(receive(2)); // the hook did, after the presses were handled
}

// A press of a key no longer registered reaches nothing.
TEST_F(X11HotKeysTest, UnregisteredKeyNoLongerArrives)
{
    registerAll();
    hotKeys->unregisterHotKey(idOf("Uno"));
    hotKeys->unregisterHotKey(idOf("Uno")); // not registered: ignored
    expectLostBeforeEscape("ctrl+1");
}

// The hook may change the registrations, as the station does when its hot keys change.
TEST_F(X11HotKeysTest, HookMayReplaceTheRegistrations)
{
    registerAll();
    hotKeys->setMessageHook([this](const HotKeyMessage& message) {
        received.push_back(message);
        for (const auto& hotKey : stationHotKeys)
            hotKeys->unregisterHotKey(idOf(hotKey.name));
        ASSERT_TRUE(hotKeys->registerHotKey(idOf("Espacio"), Qt::Key_Escape));
    });
    pressKeys("ctrl+1");
    ASSERT_TRUE(receive(1));
    pressKeys("ctrl+2");
    pressKeys("Escape");
    ASSERT_TRUE(receive(2));
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, idOf("Uno"));
    EXPECT_EQ(received[1].id, idOf("Espacio"));
}

// However long the keyboard repeats a held hot key, it acts once: a repeated Esc would switch
// a latched transmission on and off until let go, and leave it as the last repetition found it.
// Pressed again, it acts again.
TEST_F(X11HotKeysTest, HeldKeyActsOnceUntilPressedAgain)
{
    registerAll();
    ServerPresses presses(XK_Escape);
    xdotool({QStringLiteral("keydown"), QStringLiteral("Escape")});
    const bool repeated = QTest::qWaitFor([&] { return presses.count >= 3; }, 5000);
    xdotool({QStringLiteral("keyup"), QStringLiteral("Escape")});
    ASSERT_TRUE(repeated) << "the server did not repeat the held key";
    pressKeys("Escape");
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count >= 4; }, 5000));
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, idOf("Espacio"));
    EXPECT_EQ(received[1].id, idOf("Espacio"));
}

TEST_F(X11HotKeysTest, RegisteredCombinationIsRefusedToOtherPrograms)
{
    registerAll();
    EXPECT_EQ(other.grab(XCB_MOD_MASK_CONTROL, XK_3), 0);
    EXPECT_EQ(other.grab(0, XK_Escape), 0);
}

TEST_F(X11HotKeysTest, UnregisteringReleasesEveryLockVariant)
{
    registerAll();
    hotKeys->unregisterHotKey(idOf("Tres"));
    EXPECT_EQ(other.grab(XCB_MOD_MASK_CONTROL, XK_3), 4);
    hotKeys.reset(); // the rest go with the service
    EXPECT_EQ(other.grab(0, XK_Escape), 4);
    EXPECT_EQ(other.grab(XCB_MOD_MASK_CONTROL, XK_Home), 4);
}

TEST_F(X11HotKeysTest, CombinationHeldByAnotherProgramIsRefused)
{
    ASSERT_EQ(other.grab(XCB_MOD_MASK_CONTROL, XK_2), 4);
    EXPECT_FALSE(hotKeys->registerHotKey(idOf("Dos"), Qt::CTRL | Qt::Key_2));
    EXPECT_TRUE(hotKeys->registerHotKey(idOf("Espacio"), Qt::Key_Escape));
    hotKeys->unregisterHotKey(idOf("Dos"));
    expectLostBeforeEscape("ctrl+2");
}

TEST_F(X11HotKeysTest, RegisteringAnIdentifierAgainMovesIt)
{
    ASSERT_TRUE(hotKeys->registerHotKey(idOf("Uno"), Qt::CTRL | Qt::Key_1));
    ASSERT_TRUE(hotKeys->registerHotKey(idOf("Uno"), Qt::CTRL | Qt::Key_1));
    ASSERT_TRUE(hotKeys->registerHotKey(idOf("Uno"), Qt::CTRL | Qt::Key_2));
    EXPECT_EQ(other.grab(XCB_MOD_MASK_CONTROL, XK_1), 4);
    pressKeys("ctrl+2");
    ASSERT_TRUE(receive(1));
    EXPECT_EQ(received[0].keys, Qt::CTRL | Qt::Key_2);
}

} // namespace
