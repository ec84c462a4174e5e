/*
 * Checks how the device combo behaves on focus in a real window. Entering it rereads the device
 * list from the fake sound server and clears the text. Leaving keeps the chosen or typed name and
 * turns only an empty one into Default. ComboWindow sets the combo beside a button so focus can
 * move away and back, and each test waits for the window to become active before acting. Focus
 * lent to the popup or another window must count as neither exit nor entry. A list that cannot be
 * read is reported once and leaves the combo as it was.
 */
#include "platform/audio/DeviceCombo.h"
#include "StationFixture.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

namespace {

// A window with a device combo and another control to move the focus to.
struct ComboWindow {
    // The layout parents both widgets to window, which deletes them when ComboWindow is destroyed.
    explicit ComboWindow(DeviceCombo::Kind kind)
    {
        auto* layout = new QVBoxLayout(&window);
        combo = new DeviceCombo(kind);
        other = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(combo);
        layout->addWidget(other);
    }
    // Shows the window active, with the focus on the other control.
    bool show()
    {
        window.show();
        window.activateWindow();
        other->setFocus(Qt::OtherFocusReason);
        // Returns false if the window never becomes active or the button never takes focus, so
        // callers can ASSERT on it.
        return QTest::qWaitForWindowActive(&window)
            && QTest::qWaitFor([&] { return other->hasFocus(); });
    }
    // Mouse focus reasons mimic a user clicking into and out of the combo.
    void enter() { combo->setFocus(Qt::MouseFocusReason); }
    void leave() { other->setFocus(Qt::MouseFocusReason); }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    QWidget window;
    DeviceCombo* combo;
    QPushButton* other;
};

class DeviceComboTest : public StationFixture {
protected:
    void SetUp() override
    {
        // The microphone is listed twice so the test can check that each device shows once.
        audio.setCaptureDevices({"Built-in Microphone", "Monitor of Built-in Speakers", "USB Audio",
            "Built-in Microphone"});
        audio.setOutputDevices({"Built-in Speakers", "USB Audio"});
    }
};

TEST_F(DeviceComboTest, EntryClearsTheNameAndListsEachDeviceOnceInTheServersOrder)
{
    struct Case {
        DeviceCombo::Kind kind;
        QStringList listed;
    };
    const Case cases[] = {
        {DeviceCombo::Kind::Capture,
            {"Built-in Microphone", "Monitor of Built-in Speakers", "USB Audio"}},
        {DeviceCombo::Kind::Output, {"Built-in Speakers", "USB Audio"}},
    };
    for (const Case& test : cases) {
        ComboWindow w(test.kind);
        ASSERT_TRUE(w.show());
        w.combo->setEditText("Old name");
        // Entered twice, so the second entry, made after a name was chosen, must clear the text
        // and list again.
        for (int entry = 0; entry < 2; ++entry) {
            w.enter();
            EXPECT_EQ(w.items(), test.listed);
            EXPECT_EQ(w.combo->currentText(), "");
            w.combo->setCurrentIndex(1);
            w.leave();
            EXPECT_EQ(w.combo->currentText(), test.listed[1]);
        }
    }
    // No listing raised an error box.
    EXPECT_EQ(log.take(), QStringList());
}

TEST_F(DeviceComboTest, ExitTurnsOnlyAnEmptyNameIntoDefault)
{
    const QString cases[][2] = {
        {"", "Default"},
        {"USB Audio", "USB Audio"},
        {"A name no device has", "A name no device has"},
        {"default", "default"},
    };
    // A lowercase default and a name no device has are kept as typed. Only an empty text becomes
    // Default.
    for (const auto& [typed, kept] : cases) {
        ComboWindow w(DeviceCombo::Kind::Output);
        ASSERT_TRUE(w.show());
        int exits = 0;
        QObject::connect(w.combo, &DeviceCombo::exited, [&] {
            // The text is already final when exited fires.
            EXPECT_EQ(w.combo->currentText(), kept);
            ++exits;
        });
        w.enter();
        w.combo->setEditText(typed);
        w.leave();
        EXPECT_EQ(w.combo->currentText(), kept);
        EXPECT_EQ(exits, 1);
    }
}

TEST_F(DeviceComboTest, FocusLentToItsListOrAnotherWindowAndBackIsNeitherExitNorEntry)
{
    ComboWindow w(DeviceCombo::Kind::Capture);
    ASSERT_TRUE(w.show());
    int entriesAndExits = 0;
    QObject::connect(w.combo, &DeviceCombo::entered, [&] { ++entriesAndExits; });
    QObject::connect(w.combo, &DeviceCombo::exited, [&] { ++entriesAndExits; });
    w.enter();
    entriesAndExits = 0;
    // Changing the server's list here shows that it is not reread while focus merely leaves and
    // returns.
    audio.setCaptureDevices({"Another Microphone"});

    w.combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.combo->view()->hasFocus(); }));
    // Index 2 is USB Audio in the list read at entry.
    w.combo->setCurrentIndex(2);
    w.combo->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.combo->hasFocus(); }));

    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere.hasFocus(); }));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.combo->hasFocus(); }));

    EXPECT_EQ(entriesAndExits, 0);
    EXPECT_EQ(w.combo->currentText(), "USB Audio");
    EXPECT_EQ(w.items(),
        (QStringList {"Built-in Microphone", "Monitor of Built-in Speakers", "USB Audio"}));
}

TEST_F(DeviceComboTest, AListThatCannotBeReadIsReportedOnceAndLeavesTheCombo)
{
    ComboWindow w(DeviceCombo::Kind::Output);
    ASSERT_TRUE(w.show());
    w.enter();
    w.combo->setCurrentIndex(1);
    w.leave();
    // From now on listing fails. Entering must neither emit entered nor change the combo.
    audio.failToList(true);
    int entries = 0;
    QObject::connect(w.combo, &DeviceCombo::entered, [&] { ++entries; });

    w.enter();

    // The failure appears as a single error box.
    EXPECT_EQ(log.take(),
        (QStringList {"box Error: The sound server cannot list its devices: the sound server does "
                      "not answer"}));
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(w.combo->currentText(), "USB Audio");
    EXPECT_EQ(w.items(), (QStringList {"Built-in Speakers", "USB Audio"}));
}

} // namespace
