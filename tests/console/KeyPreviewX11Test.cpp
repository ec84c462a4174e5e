#include "StationFixture.h"
#include "Xdotool.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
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

} // namespace
