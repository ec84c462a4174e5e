#include "StationFixture.h"
#include "platform/audio/DeviceCombo.h"

#include <QAbstractItemView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Clicks at a point of the screen as the operator's mouse would.
void clickAt(QPoint global)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
        {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
    ASSERT_TRUE(xdotool.waitForFinished(10000)) << qPrintable(xdotool.errorString());
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().constData();
}

// A window with a device combo and an "OK" button, shown with the focus on the button.
class DeviceComboX11 : public StationFixture {
protected:
    void SetUp() override
    {
        audio.setOutputDevices({"Built-in Speakers", "USB Audio", "HDMI Output"});
        auto* layout = new QVBoxLayout(&window);
        combo = new DeviceCombo(DeviceCombo::Kind::Output);
        ok = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(combo);
        layout->addWidget(ok);
    }
    void showWindow()
    {
        window.show();
        window.activateWindow();
        // The focus is set once the window is active, or its activation puts it back where it
        // was when the window was hidden.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ok->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); }, 5000));
    }
    // Clicks the arrow of the combo, which enters it and opens its list.
    void openList()
    {
        const QRect comboRect = combo->rect();
        clickAt(combo->mapToGlobal(QPoint(comboRect.right() - 5, comboRect.center().y())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000));
    }
    void pick(int row)
    {
        QAbstractItemView* list = combo->view();
        const QRect item = list->visualRect(list->model()->index(row, 0));
        clickAt(list->viewport()->mapToGlobal(item.center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus(); }, 5000));
    }

    QWidget window;
    DeviceCombo* combo;
    QPushButton* ok;
};

// The press that enters the combo also opens its list; the list taking the focus and giving it
// back must not count as an exit and a new entry, which would clear the pick.
TEST_F(DeviceComboX11, PickingFromTheOpenedListKeepsTheItem)
{
    combo->setEditText(QStringLiteral("Default"));
    showWindow();
    openList();
    ASSERT_EQ(combo->count(), 3);
    ASSERT_EQ(combo->currentText(), "");
    pick(1);
    EXPECT_EQ(combo->currentText(), "USB Audio");
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(log.take(), QStringList());
}

// A window closed while the combo had the focus comes back with the combo not entered, so the
// operator's next click into it refills it.
TEST_F(DeviceComboX11, EachShowingOfItsWindowStartsOutsideTheCombo)
{
    int exits = 0;
    QObject::connect(combo, &DeviceCombo::exited, [&] { ++exits; });
    showWindow();
    openList();
    pick(2);
    window.hide();
    combo->setEditText(QStringLiteral("Name in use"));
    audio.setOutputDevices({"Built-in Speakers"});
    showWindow();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(combo->currentText(), "Name in use");

    openList();
    EXPECT_EQ(combo->currentText(), "");
    EXPECT_EQ(combo->count(), 1);
}

} // namespace
