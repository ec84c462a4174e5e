#include "StationFixture.h"
#include "Xdotool.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// A modal box opens while the operator holds the keying key or the P.T.T. button, and Qt
// blocks the main window, where the X server still sends the release: the key's when the
// window manager leaves the keyboard there, the button's always, since it took the press.

namespace {

class ModalReleaseOnX11 : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(false);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    void TearDown() override
    {
        // Never leave a key or a button down for the next test.
        xdotool({"keyup", "Control_L"});
        xdotool({"mouseup", "1"});
        StationFixture::TearDown();
    }
    bool keyed() { return ui().txLamp->isLit(); }
    bool awaitKeyed(bool on)
    {
        return QTest::qWaitFor([&] { return keyed() == on; }, 5000);
    }

    // Runs a box modally; `inside` runs in its loop, then the box closes.
    void whileABoxIsOpen(const std::function<void()>& inside)
    {
        QDialog box(&window());
        QTimer::singleShot(0, &box, [&] {
            inside();
            box.accept();
        });
        box.exec();
    }
};

TEST_F(ModalReleaseOnX11, KeyLetGoOnTheBlockedMainWindowReleases)
{
    modals.whileOpen([](QDialog& dialog) {
        auto* keyCombo = dialog.findChild<QComboBox*>("keyCombo");
        keyCombo->setCurrentIndex(0);
        emit keyCombo->activated(0);
    });
    ui().keyboardCheck->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ui().keyingPortChooser->hasFocus(); }));
    xdotool({"keydown", "Control_L"});
    ASSERT_TRUE(awaitKeyed(true)) << "Ctrl did not key";
    bool released = false;
    whileABoxIsOpen([&] {
        // The keyboard stays with the main window.
        xdotool({"windowfocus", "--sync", QString::number(window().winId())});
        xdotool({"keyup", "Control_L"});
        released = awaitKeyed(false);
    });
    EXPECT_TRUE(released);
}

TEST_F(ModalReleaseOnX11, PttButtonLetGoWhileABoxIsOpenReleases)
{
    const QPoint centre = ui().pttButton->mapToGlobal(ui().pttButton->rect().center());
    xdotool({"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y())});
    xdotool({"mousedown", "1"});
    ASSERT_TRUE(awaitKeyed(true)) << "the press did not key";
    bool released = false;
    whileABoxIsOpen([&] {
        xdotool({"mouseup", "1"});
        released = awaitKeyed(false);
    });
    EXPECT_TRUE(released);
    EXPECT_FALSE(ui().pttButton->isDown());
}

// Qt forgets the press when a modal box opens: once the box has gone, it hands the release to
// no control.
TEST_F(ModalReleaseOnX11, PttButtonLetGoAfterABoxCameAndWentReleases)
{
    const QPoint centre = ui().pttButton->mapToGlobal(ui().pttButton->rect().center());
    xdotool({"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y())});
    xdotool({"mousedown", "1"});
    ASSERT_TRUE(awaitKeyed(true)) << "the press did not key";
    whileABoxIsOpen([] {});
    ASSERT_TRUE(keyed()) << "held through the box";
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(awaitKeyed(false));
    EXPECT_FALSE(ui().pttButton->isDown());
}

} // namespace
