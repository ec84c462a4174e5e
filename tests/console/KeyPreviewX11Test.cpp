#include "StationFixture.h"
#include "Xdotool.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <xcb/xcb.h>

// The key preview on a real X server: the "Teclado" key held with xdotool, let go where the
// operator's hands and the program's windows take it.

namespace {

void ctrl(const char* action)
{
    xdotool({QString::fromLatin1(action), QStringLiteral("Control_L")});
}

class KeyPreviewOnX11 : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(false);
        modals.whileOpen([](QDialog& dialog) {
            auto* keyCombo = dialog.findChild<QComboBox*>("keyCombo");
            keyCombo->setCurrentIndex(0);
            emit keyCombo->activated(0);
        });
        ui().keyboardCheck->setChecked(true);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return ui().keyingPortChooser->hasFocus(); }));
    }
    void TearDown() override
    {
        ctrl("keyup"); // never leave the key down for the next test
        StationFixture::TearDown();
    }
    bool keyed() { return ui().txLamp->isLit(); }
    void holdCtrl()
    {
        ctrl("keydown");
        ASSERT_TRUE(QTest::qWaitFor([this] { return keyed(); }, 5000)) << "Ctrl did not key";
    }
};

TEST_F(KeyPreviewOnX11, KeyHeldAcrossAModalBoxAndLetGoInItReleases)
{
    holdCtrl();
    QDialog box(&window());
    bool active = false;
    bool released = false;
    QTimer::singleShot(0, &box, [&] {
        // The box takes the keyboard, as a window manager gives it to a new modal window.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
            QString::number(box.winId())});
        active = QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == box.windowHandle(); }, 5000);
        if (active) {
            ctrl("keyup");
            released = QTest::qWaitFor([this] { return !keyed(); }, 5000);
        }
        box.accept();
    });
    box.exec();
    ASSERT_TRUE(active);
    EXPECT_TRUE(released);
}

TEST_F(KeyPreviewOnX11, KeyLetGoInThePortChoosersListReleases)
{
    ui().keyingPortChooser->addItem(QStringLiteral("ttyUSB1"));
    holdCtrl();
    ui().keyingPortChooser->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ctrl("keyup");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !keyed(); }, 5000));
    ui().keyingPortChooser->hidePopup();
}

// Another program grabs the keyboard (a screen locker, another program's menu) while the key
// is held: its release goes there.
TEST_F(KeyPreviewOnX11, KeyboardTakenByAnotherProgramReleases)
{
    holdCtrl();
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&free)> grab(
        xcb_grab_keyboard_reply(other,
            xcb_grab_keyboard(
                other, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr),
        &free);
    ASSERT_TRUE(grab && grab->status == XCB_GRAB_STATUS_SUCCESS);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !keyed(); }, 5000));
    xcb_ungrab_keyboard(other, XCB_CURRENT_TIME);
    xcb_disconnect(other);
}

// A key held for seconds with the server's auto-repeat on: a release and a press with one time
// stamp at every repeat, which Qt marks as a repeat only when the press has arrived by the time
// it handles the release.
struct HoldCase {
    const char* name;
    const char* key; // as xdotool names it
    bool keyboardMode; // "Teclado" keying with Insert; otherwise the P.T.T. button has the focus
};

class HeldKeyOnX11 : public StationFixture, public ::testing::WithParamInterface<HoldCase> {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
        QWidget* focus = ui().pttButton;
        if (GetParam().keyboardMode) {
            modals.whileOpen([](QDialog& dialog) {
                auto* keyCombo = dialog.findChild<QComboBox*>("keyCombo");
                keyCombo->setCurrentIndex(1);
                emit keyCombo->activated(1);
            });
            ui().keyboardCheck->setChecked(true);
            focus = ui().keyingPortChooser;
        }
        window().activateWindow();
        // The server's keyboard focus itself: a window manager an earlier test ran may have left
        // it nowhere.
        xdotool({"windowfocus", "--sync", QString::number(window().winId())});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
        log.clear();
    }
    void TearDown() override
    {
        xdotool({"keyup", GetParam().key}); // never leave the key down for the next test
        StationFixture::TearDown();
    }
};

// Counts the presses the window system delivers, repeats included.
class PressCounter : public QObject {
public:
    PressCounter() { qApp->installEventFilter(this); }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;
    quint32 lastScanCode = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWidgetType()) {
            ++presses;
            lastScanCode = static_cast<QKeyEvent*>(event)->nativeScanCode();
        }
        return false;
    }
};

TEST_P(HeldKeyOnX11, StaysKeyedWhileHeldAndReleasesOnceWhenLetGo)
{
    constexpr int holdMs = 3000;
    const QStringList keyed {"open ttyUSB0", "RTS on"};
    PressCounter counter;
    xdotool({"keydown", GetParam().key});
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.events().size() >= 2; }, 5000));
    QTest::qWait(holdMs); // the hold itself, while the server repeats the key
    EXPECT_GT(counter.presses, 10) << "the server did not repeat the key";
    EXPECT_EQ(log.take(), keyed) << "released while held";
    xdotool({"keyup", GetParam().key});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ui().txLamp->isLit(); }, 5000));
    EXPECT_EQ(log.take(),
        (QStringList {"tone 1000 350", "tone 1000 175", "tone 1000 350", "close ttyUSB0"}));
}

// Completes a repeat pair: once the window has the release, the press with its time stamp comes,
// from another client as the release did, so that Qt cannot see it as it handles the release.
class PairCompleter : public QObject {
public:
    PairCompleter(xcb_connection_t* other, xcb_window_t window, xcb_keycode_t key)
        : other_(other),
          window_(window),
          key_(key)
    {
        qApp->installEventFilter(this);
    }
    ~PairCompleter() override { qApp->removeEventFilter(this); }

    static constexpr xcb_timestamp_t time = 4242;
    // Sends a key event to the window, as its owner gets one sent with no event mask.
    static void send(xcb_connection_t* other, xcb_window_t window, uint8_t type, xcb_keycode_t key)
    {
        xcb_key_press_event_t event {};
        event.response_type = type;
        event.detail = key;
        event.time = time;
        event.root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        event.event = window;
        event.same_screen = 1;
        xcb_send_event(other, 0, window, 0, reinterpret_cast<const char*>(&event));
        xcb_flush(other);
    }
    bool pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool pairRelease = event->type() == QEvent::KeyRelease && watched->isWidgetType()
            && static_cast<QKeyEvent*>(event)->timestamp() == time;
        if (pairRelease && !sent_) {
            sent_ = true;
            send(other_, window_, XCB_KEY_PRESS, key_);
        }
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->timestamp() == time)
            pressed = true;
        return false;
    }

private:
    xcb_connection_t* other_;
    xcb_window_t window_;
    xcb_keycode_t key_;
    bool sent_ = false;
};

// Qt leaves a repeat's release unmarked when the press is not queued yet as it handles the
// release; here it never is.
TEST_P(HeldKeyOnX11, StaysKeyedThroughAnUnmarkedRepeatPair)
{
    PressCounter counter;
    xdotool({"keydown", GetParam().key});
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.events().size() >= 2; }, 5000));
    ASSERT_NE(counter.lastScanCode, 0U);
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    const auto windowId = xcb_window_t(window().winId());
    const auto key = xcb_keycode_t(counter.lastScanCode);
    {
        PairCompleter completer(other, windowId, key);
        PairCompleter::send(other, windowId, XCB_KEY_RELEASE, key);
        EXPECT_TRUE(QTest::qWaitFor([&completer] { return completer.pressed; }, 5000));
        QTest::qWait(platform::KeyPreview::repeatPairWindowMs * 2); // a release left over goes on
    }
    xcb_disconnect(other);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on"})) << "released while held";
    xdotool({"keyup", GetParam().key});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ui().txLamp->isLit(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(AutoRepeat, HeldKeyOnX11,
    ::testing::Values(HoldCase {"InsertInKeyboardMode", "Insert", true},
        HoldCase {"SpaceOnThePttButton", "space", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
