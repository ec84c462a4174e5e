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

class DeviceComboX11 : public StationFixture { };

// The press that enters the combo also opens its list; the list taking the focus and giving it
// back must not count as an exit and a new entry, which would clear the pick.
TEST_F(DeviceComboX11, PickingFromTheOpenedListKeepsTheItem)
{
    audio.setOutputDevices({"Built-in Speakers", "USB Audio", "HDMI Output"});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new DeviceCombo(DeviceCombo::Kind::Output);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(combo);
    layout->addWidget(ok);
    combo->setEditText(QStringLiteral("Default"));
    window.show();
    window.activateWindow();
    ok->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); }, 5000));

    const QRect comboRect = combo->rect();
    clickAt(combo->mapToGlobal(QPoint(comboRect.right() - 5, comboRect.center().y())));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    ASSERT_EQ(combo->count(), 3);
    ASSERT_EQ(combo->currentText(), "");

    const QRect item = list->visualRect(list->model()->index(1, 0));
    clickAt(list->viewport()->mapToGlobal(item.center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus(); }, 5000));

    EXPECT_EQ(combo->currentText(), "USB Audio");
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(log.take(), QStringList());
}

} // namespace
