/*
 * Tests the port chooser, a combo box bound to a SerialPort, using fake serial and message-box
 * backends that write to one EventLog. Once bound, an operator's pick renames the port, and
 * reopens it under the new name if it was open. A failed reopen shows an error box and leaves the
 * port closed. A selection made by code changes nothing. Opening the drop-down reads the port list
 * again. A name passed to selectPort that is not listed yet is taken when it appears, unless the
 * operator picks first.
 */
#include "platform/serial/PortChooser.h"
#include "FakeDialogs.h"
#include "FakeSerial.h"
#include "platform/serial/SerialPort.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::PortChooser;
using platform::SerialPort;

namespace {

class PortChooserTest : public ::testing::Test {
protected:
    PortChooserTest()
    {
        // Installed before the chooser is built, so it lists the fake's ports. The destructor
        // installs null so no later test reaches these fakes after they are destroyed.
        platform::SerialBackends::install(&backend);
        platform::MessageBoxes::install(&boxes);
        // Given out of order so the sorted listing can be checked: ttyACM0, ttyS0, ttyUSB0,
        // ttyUSB1.
        backend.setPorts({"ttyUSB1", "ttyACM0", "ttyS0", "ttyUSB0"});
        box = std::make_unique<PortChooser>();
    }
    ~PortChooserTest() override
    {
        platform::MessageBoxes::install(nullptr);
        platform::SerialBackends::install(nullptr);
    }

    // Clears the log last, so a test sees only what its own steps cause; the "open ttyUSB0" made
    // here is dropped.
    void bindOpenPort(const QString& name)
    {
        port.setPort(name);
        box->bindPort(&port);
        port.open();
        log.clear();
    }
    // The operator moves to the last item with the keyboard.
    void pickLastItem() { QTest::keyClick(box.get(), Qt::Key_End); }

    // The item texts in display order.
    QStringList items() const
    {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names.append(box->itemText(i));
        return names;
    }

    // Declared before the fakes, which take it by reference, so it is built first and destroyed
    // last.
    EventLog log;
    FakeSerialBackend backend {log};
    FakeMessageBoxes boxes {log};
    SerialPort port;
    // Declared last so it is destroyed first, while the port it is bound to still exists.
    std::unique_ptr<PortChooser> box;
};

TEST_F(PortChooserTest, ListsThePortsSortedByName)
{
    EXPECT_EQ(items(), (QStringList {"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB1"}));
}

struct BindCase {
    const char* portName;
    const char* selected;
};

class ComComboBoxBinding : public PortChooserTest,
                           public ::testing::WithParamInterface<BindCase> { };

// The port keeps its name even when nothing matches it, and matching is case-sensitive: "ttys0"
// selects nothing.
TEST_P(ComComboBoxBinding, SelectsThePortsNameOnlyWhenListed)
{
    port.setPort(GetParam().portName);
    box->bindPort(&port);
    EXPECT_EQ(box->currentText(), GetParam().selected);
    EXPECT_EQ(port.port(), GetParam().portName);
}

INSTANTIATE_TEST_SUITE_P(Names, ComComboBoxBinding,
    ::testing::Values(BindCase {"ttyS0", "ttyS0"}, BindCase {"COM1", ""}, BindCase {"ttys0", ""}));

// The last sorted item is ttyUSB1; a closed port is only renamed and the backend is never called.
TEST_F(PortChooserTest, OperatorsPickNamesAClosedPort)
{
    port.setPort("ttyS0");
    box->bindPort(&port);
    pickLastItem();
    EXPECT_EQ(port.port(), "ttyUSB1");
    EXPECT_FALSE(port.connected());
    EXPECT_TRUE(log.events().isEmpty());
}

// "RTS on" comes from setRTS before the pick. The pick closes the old name before opening the new
// one.
TEST_F(PortChooserTest, OperatorsPickReopensAnOpenPortUnderTheNewName)
{
    bindOpenPort("ttyUSB0");
    port.setRTS(true);
    pickLastItem();
    EXPECT_EQ(log.take(), (QStringList {"RTS on", "close ttyUSB0", "open ttyUSB1"}));
    EXPECT_TRUE(port.connected());
    EXPECT_EQ(box->currentText(), "ttyUSB1");
}

// The old port is already closed when the open fails, so the port ends closed and the error text
// goes to a message box.
TEST_F(PortChooserTest, PickOfAPortThatCannotOpenShowsTheErrorAndLeavesItClosed)
{
    backend.failOpen("ttyUSB1", "Permission denied");
    bindOpenPort("ttyUSB0");
    pickLastItem();
    EXPECT_EQ(log.take(),
        (QStringList {"close ttyUSB0", "box Error: Cannot open port ttyUSB1: Permission denied"}));
    EXPECT_FALSE(port.connected());
}

// Changing the index from code neither renames the port nor reaches the backend.
TEST_F(PortChooserTest, SelectionByCodeFiresNothing)
{
    bindOpenPort("ttyUSB0");
    box->setCurrentIndex(box->findText("ttyS0"));
    EXPECT_EQ(port.port(), "ttyUSB0");
    EXPECT_TRUE(log.events().isEmpty());
}

TEST_F(PortChooserTest, SelectPortActsAsTheOperatorsPick)
{
    bindOpenPort("ttyUSB0");
    EXPECT_TRUE(box->selectPort("ttyACM0"));
    EXPECT_EQ(box->currentText(), "ttyACM0");
    EXPECT_EQ(port.port(), "ttyACM0");
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "open ttyACM0"}));
}

class ComComboBoxUnlisted : public PortChooserTest,
                            public ::testing::WithParamInterface<const char*> { };

// Covers a missing number, a case difference, a bare prefix, an empty name and a foreign name;
// each returns false and nothing changes.
TEST_P(ComComboBoxUnlisted, SelectPortChangesNothing)
{
    bindOpenPort("ttyUSB0");
    EXPECT_FALSE(box->selectPort(GetParam()));
    EXPECT_EQ(box->currentText(), "ttyUSB0");
    EXPECT_EQ(port.port(), "ttyUSB0");
    EXPECT_TRUE(log.events().isEmpty());
}

// After the refresh the list holds the backend's new ports plus the current choice ttyUSB0,
// although the backend no longer reports it. ttyUSB1 is gone, and ttyUSB2 becomes the last item.
TEST_F(PortChooserTest, DropDownListsThePortsAfreshKeepingTheChoice)
{
    bindOpenPort("ttyUSB0");
    backend.setPorts({"ttyUSB2", "ttyACM0"});
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(items(), (QStringList {"ttyACM0", "ttyUSB0", "ttyUSB2"}));
    EXPECT_EQ(box->currentText(), "ttyUSB0");
    EXPECT_EQ(port.port(), "ttyUSB0");
    EXPECT_TRUE(log.events().isEmpty());
    pickLastItem();
    EXPECT_EQ(port.port(), "ttyUSB2");
}

struct AwaitedCase {
    const char* name;
    bool operatorPicksFirst;
    const char* selected;
};

class AwaitedPort : public PortChooserTest, public ::testing::WithParamInterface<AwaitedCase> { };

// A stored adapter that was not plugged in at start is chosen when it shows up.
TEST_P(AwaitedPort, IsSelectedWhenItAppearsUnlessTheOperatorPickedFirst)
{
    // selectPort fails while ttyUSB7 is absent. An operator pick at that point takes ttyUSB1, the
    // last item of the first list. Either way the awaited name is cleared after the refresh.
    bindOpenPort("ttyUSB0");
    EXPECT_FALSE(box->selectPort("ttyUSB7"));
    if (GetParam().operatorPicksFirst)
        pickLastItem();
    backend.setPorts({"ttyUSB0", "ttyUSB1", "ttyUSB7"});
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(box->currentText(), GetParam().selected);
    EXPECT_EQ(port.port(), GetParam().selected);
    EXPECT_TRUE(box->awaitedPort().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AwaitedPort,
    ::testing::Values(
        AwaitedCase {"Awaited", false, "ttyUSB7"}, AwaitedCase {"OperatorPicked", true, "ttyUSB1"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Names, ComComboBoxUnlisted, ::testing::Values("ttyUSB9", "ttyusb1", "ttyUSB", "", "COM1"));

} // namespace
