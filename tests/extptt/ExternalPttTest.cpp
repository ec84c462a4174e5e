/*
 * Checks the external push-to-talk switch dialog and the keying it drives, using fake serial ports
 * whose opens, line changes and closes are written to the event log. ExternalPtt boots the station
 * keying ttyUSB0 on RTS, with the switch stored on ttyUSB1. inDialog registers the dialog steps
 * with the fake modal layer, triggers the menu action and returns the log minus the dialog's own
 * first line. The switch's CTS keys the transmitter and DSR releases it with the roger beep.
 * Parameterized tables cover OK refusals, line changes and what each way of closing the dialog
 * stores.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <stdexcept>

namespace {

const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};
// A keying opens the keying port and raises RTS; a release closes it again.
const QStringList keyed {"open ttyUSB0", "RTS on"};
const QStringList released {"close ttyUSB0"};
// A release after a keying with the roger beep on: the tones come before the port closes.
const QStringList beepAndRelease = rogerBeep + released;
const QString samePort = QStringLiteral("box Error: Debes de seleccionar otro puerto.");
const QString cannotConnect
    = QStringLiteral("box Error: No se ha podido conectar al puerto seleccionado.");
const QString keyingBalloon = QStringLiteral("balloon Vexolan: En emisión(TX).\nBroadcasting(TX).");
const QString releaseBalloon
    = QStringLiteral("balloon Vexolan: En recepción(RX).\nIn reception(RX).");

// The dialog as a test reaches it: its controls found by their names.
struct Dialog {
    // Resolves every control when the struct is built, once per showing of the dialog.
    explicit Dialog(QDialog& shown)
        : window(shown),
          switchPortChooser(namedChild<platform::PortChooser>(window, "switchPortChooser")),
          portLabel(namedChild<QLabel>(window, "portLabel")),
          supplyLineGroup(namedChild<QGroupBox>(window, "supplyLineGroup")),
          supplyDtrRadio(namedChild<QRadioButton>(window, "supplyDtrRadio")),
          supplyRtsRadio(namedChild<QRadioButton>(window, "supplyRtsRadio")),
          okButton(namedChild<QPushButton>(window, "okButton")),
          cancelButton(namedChild<QPushButton>(window, "cancelButton")),
          switchOnCheck(namedChild<QCheckBox>(window, "switchOnCheck"))
    {
    }

    QDialog& window;
    platform::PortChooser* switchPortChooser;
    QLabel* portLabel;
    QGroupBox* supplyLineGroup;
    QRadioButton* supplyDtrRadio;
    QRadioButton* supplyRtsRadio;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QCheckBox* switchOnCheck;
};

// The station keying ttyUSB0 on RTS with the roger beep on; the switch is wired to ttyUSB1.
class ExternalPtt : public StationFixture {
public:
    void SetUp() override
    {
        StationFixture::SetUp();
        serial.setPorts({"ttyUSB0", "ttyUSB1", "ttyUSB2"});
        // PTTex=1 only marks the switch on in the dialog; nothing opens before OK, as the
        // stored-switch test checks. The third port is free for the re-pick test.
        startWith("Port=ttyUSB0\r\nPortOp=RTS\r\nRBeep=1\r\nPortPTTex=ttyUSB1\r\nPTTex=1\r\n");
    }
    // Found by object name on each call, so it also works after the modal steps have returned.
    Dialog dialog() { return Dialog(topLevelWindow<QDialog>("externalPttDialog")); }
    platform::SerialPort& switchPort() { return station().externalSwitch().port(); }
    QString stored(const char* key) { return station().settings().store().value(key); }

    // Opens the dialog from the menu, does `action` in it and returns what happened, the
    // dialog's own "modal" line left out.
    QStringList inDialog(const std::function<void(Dialog&)>& action)
    {
        // Captures by reference, which is valid because the registered steps run during the
        // trigger below, before this function returns.
        modals.whileOpen([&](QDialog& shown) {
            Dialog d(shown);
            action(d);
        });
        ui().externalPttAction->trigger();
        QStringList events = log.take();
        // The first line must be the dialog's modal report; it is dropped so callers compare only
        // what their steps caused.
        EXPECT_EQ(events.value(0), "modal externalPttDialog");
        return events.mid(1);
    }
    static void ok(Dialog& d) { d.okButton->click(); }
    // The switch connected with OK, its opening blip forgotten.
    void connectSwitch()
    {
        // The events are discarded, including the opening's keying blip and roger beep.
        inDialog(ok);
        ASSERT_TRUE(switchPort().connected());
    }
    void pick(const QString& name)
    {
        // Sets the index and emits activated by hand, as a user's choice would, so the dialog
        // reacts at once rather than at OK; a name not listed gives index -1.
        platform::PortChooser* chooser = dialog().switchPortChooser;
        const int index = chooser->findText(name);
        chooser->setCurrentIndex(index);
        emit chooser->activated(index);
    }
    void minimize()
    {
        window().showMinimized();
        // Lets the minimized state take effect before the next step, which the balloon test
        // depends on.
        QCoreApplication::processEvents();
    }
};

TEST_F(ExternalPtt, FirstOkKeysAndReleasesOnceThenRaisesTheSupplyLine)
{
    bool closed = false;
    // The first OK opens the switch port, keys and releases the transmitter once with the roger
    // beep, then raises DTR as the supply line.
    EXPECT_EQ(inDialog([&](Dialog& d) {
        ok(d);
        closed = !d.window.isVisible();
    }),
        QStringList {"open ttyUSB1"} + keyed + beepAndRelease + QStringList {"DTR on"});
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ui().txLamp->isLit());
    // A second OK finds the port already open and only raises DTR again.
    EXPECT_EQ(inDialog(ok), QStringList {"DTR on"}) << "an open port makes no report";
}

TEST_F(ExternalPtt, OkWithTheSwitchOffLeavesThePortAlone)
{
    EXPECT_EQ(inDialog([](Dialog& d) {
        // Off at OK: no port opened and no line raised.
        d.switchOnCheck->setChecked(false);
        ok(d);
    }),
        QStringList {});
    EXPECT_FALSE(switchPort().connected());
}

struct RefusalCase {
    const char* name;
    // act runs inside the dialog; switchPortOpen is whether the switch port must end up connected.
    std::function<void(ExternalPtt&, Dialog&)> act;
    QStringList expected;
    bool switchPortOpen;
};

class Refusal : public ExternalPtt, public ::testing::WithParamInterface<RefusalCase> { };

// Every refusal tells the operator, turns the switch off (a release) and keeps the dialog open.
TEST_P(Refusal, TellsAndTurnsTheSwitchOff)
{
    const RefusalCase& c = GetParam();
    bool stillOpen = false;
    EXPECT_EQ(inDialog([&](Dialog& d) {
        c.act(*this, d);
        stillOpen = d.window.isVisible();
    }),
        c.expected);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialog().switchOnCheck->isChecked());
    EXPECT_EQ(stored("PTTex"), "0");
    EXPECT_EQ(switchPort().connected(), c.switchPortOpen);
    EXPECT_FALSE(ui().txLamp->isLit());
}

INSTANTIATE_TEST_SUITE_P(Ok, Refusal,
    ::testing::Values(RefusalCase {"KeyingPortChosen",
                          [](ExternalPtt&, Dialog& d) {
                              // The keying port itself chosen for the switch.
                              d.switchPortChooser->selectPort("ttyUSB0");
                              ExternalPtt::ok(d);
                          },
                          {samePort}, false},
        RefusalCase {"NoPortAnywhere",
            [](ExternalPtt& t, Dialog& d) {
                // With neither port chosen, both names are empty and the refusal is the same-port
                // one.
                t.station().keyingLine().port().setPort({}); // no keying port chosen
                d.switchPortChooser->setCurrentIndex(-1);
                ExternalPtt::ok(d);
            },
            {samePort}, false},
        RefusalCase {"KeyingPortPicked", [](ExternalPtt& t, Dialog&) { t.pick("ttyUSB0"); },
            {samePort}, false},
        RefusalCase {"SwitchPortBusy",
            [](ExternalPtt& t, Dialog& d) {
                // The switch port cannot be opened at OK, so nothing is logged before the box.
                t.serial.failOpen("ttyUSB1", "Device or resource busy");
                ExternalPtt::ok(d);
            },
            {cannotConnect}, false},
        // The opening's report could not key: OK's failure, though the port is open.
        RefusalCase {"KeyingPortMissingAtTheOpening",
            [](ExternalPtt& t, Dialog& d) {
                t.serial.failOpen("ttyUSB0", "No such file or directory");
                ExternalPtt::ok(d);
            },
            {"open ttyUSB1", cannotConnect}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExternalPtt, RefusedPickKeepsThePortAndItsName)
{
    connectSwitch();
    // A refused pick leaves the port, the chooser's text and the stored name on ttyUSB1.
    EXPECT_EQ(inDialog([this](Dialog&) { pick("ttyUSB0"); }), QStringList {samePort});
    EXPECT_EQ(switchPort().port(), "ttyUSB1");
    EXPECT_EQ(dialog().switchPortChooser->currentText(), "ttyUSB1");
    EXPECT_EQ(stored("PortPTTex"), "ttyUSB1");
}

TEST_F(ExternalPtt, NextOkAfterAKeyingFailureOnlyRaisesTheSupplyLine)
{
    // The first OK opens the switch port but fails to key, which turns the switch off and leaves
    // the port open.
    serial.failOpen("ttyUSB0", "No such file or directory");
    inDialog(ok);
    serial.failOpen("ttyUSB0", {});
    // With the fault cleared and the switch on again, OK finds the port open and only raises DTR,
    // with no second blip.
    EXPECT_EQ(inDialog([](Dialog& d) {
        d.switchOnCheck->setChecked(true);
        ok(d);
    }),
        QStringList {"DTR on"});
}

struct LineCase {
    const char* name;
    std::function<void(FakeSerialBackend&)> change;
    bool switchOn;
    QStringList expected;
};

class LineChange : public ExternalPtt, public ::testing::WithParamInterface<LineCase> { };

TEST_P(LineChange, KeysOnCtsReleasesOnDsrWhileOn)
{
    connectSwitch();
    // Off rows clear the check and leave the dialog without OK, so the switch is off when the line
    // changes.
    if (!GetParam().switchOn) {
        inDialog([](Dialog& d) { d.switchOnCheck->setChecked(false); });
    }
    GetParam().change(serial);
    EXPECT_EQ(log.take(), GetParam().expected);
}

// Each factory returns a step that sets one line on the switch's port, for the rows with a single
// change.
const auto cts = [](bool on) { return [on](FakeSerialBackend& s) { s.setCts("ttyUSB1", on); }; };
const auto dsr = [](bool on) { return [on](FakeSerialBackend& s) { s.setDsr("ttyUSB1", on); }; };

INSTANTIATE_TEST_SUITE_P(Switch, LineChange,
    ::testing::Values(LineCase {"CtsOnKeys", cts(true), true, keyed},
        LineCase {"CtsOffKeys",
            [](FakeSerialBackend& s) {
                // CTS keys on each change, not only on a rise: its fall after the DSR release keys
                // again.
                s.setCts("ttyUSB1", true);
                s.setDsr("ttyUSB1", true);
                s.setCts("ttyUSB1", false);
            },
            true, keyed + beepAndRelease + keyed},
        LineCase {"DsrAloneReleasesWithoutBeep", dsr(true), true, {}},
        LineCase {"CtsThenDsrBeepsAndReleases",
            [](FakeSerialBackend& s) {
                // The usual sequence: CTS keys, then DSR releases with the roger beep.
                s.setCts("ttyUSB1", true);
                s.setDsr("ttyUSB1", true);
            },
            true, keyed + beepAndRelease},
        LineCase {"OffCtsDoesNothing", cts(true), false, {}},
        LineCase {"OffDsrDoesNothing", dsr(true), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExternalPtt, DsrReleasesWhateverKeyed)
{
    connectSwitch();
    // A latched keying from the main window's PTT button is also released by DSR, and the latch is
    // cleared.
    ui().latchCheck->setChecked(true);
    QTest::mouseClick(ui().pttButton, Qt::LeftButton);
    ASSERT_TRUE(ui().txLamp->isLit());
    log.clear();
    serial.setDsr("ttyUSB1", true);
    EXPECT_EQ(log.take(), beepAndRelease);
    EXPECT_FALSE(station().keyingLine().isLatched());
}

TEST_F(ExternalPtt, KeysTheLineChosenInTheMainWindow)
{
    connectSwitch();
    // The switch keys whichever line the main window selects, here DTR on the keying port.
    ui().dtrRadio->setChecked(true);
    serial.setCts("ttyUSB1", true);
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "DTR on"}));
}

TEST_F(ExternalPtt, BalloonsOnlyWhileMinimized)
{
    connectSwitch();
    minimize();
    log.clear();
    // While minimized, each keying and each release adds a tray balloon after its port lines.
    serial.setCts("ttyUSB1", true);
    serial.setDsr("ttyUSB1", true);
    EXPECT_EQ(log.take(),
        keyed + QStringList {keyingBalloon} + beepAndRelease + QStringList {releaseBalloon});
}

TEST_F(ExternalPtt, KeyingFailureIsShownOnceUntilAKeyingSucceedsOrTheSwitchIsTurnedOnAgain)
{
    connectSwitch();
    const QString busy = "box Error: Cannot open port ttyUSB0: Device or resource busy";
    serial.failOpen("ttyUSB0", "Device or resource busy");
    const auto chatter = [this] {
        for (const bool on : {true, false, true})
            serial.setCts("ttyUSB1", on);
    };
    // Three CTS changes against a busy keying port show the error box only once.
    chatter();
    EXPECT_EQ(log.take(), QStringList {busy});
    // A successful keying and release in between rearms the message.
    serial.failOpen("ttyUSB0", {});
    serial.setCts("ttyUSB1", false);
    serial.setDsr("ttyUSB1", true);
    log.clear();
    serial.failOpen("ttyUSB0", "Device or resource busy");
    chatter();
    EXPECT_EQ(log.take(), QStringList {busy}) << "shown again after a keying succeeded";
    // Turning the switch off and on in the dialog, without OK, rearms it too.
    inDialog([](Dialog& d) {
        d.switchOnCheck->setChecked(false);
        d.switchOnCheck->setChecked(true);
    });
    chatter();
    EXPECT_EQ(log.take(), QStringList {busy}) << "shown again after the switch was off and on";
}

TEST_F(ExternalPtt, SupplyRadioDropsTheOldLineAndOkRaisesTheNewOne)
{
    connectSwitch();
    // Choosing RTS as supply drops DTR at once, and OK raises RTS.
    EXPECT_EQ(inDialog([](Dialog& d) {
        d.supplyRtsRadio->setChecked(true);
        ok(d);
    }),
        (QStringList {"DTR off", "RTS on"}));
    EXPECT_EQ(
        inDialog([](Dialog& d) { d.supplyDtrRadio->setChecked(true); }), QStringList {"RTS off"});
    EXPECT_TRUE(switchPort().connected());
}

TEST_F(ExternalPtt, PickWhileOpenReopensWithBothReports)
{
    connectSwitch();
    // A pick while the switch is open closes and reopens at once, with the new opening's keying
    // blip, and stores the new name.
    EXPECT_EQ(inDialog([this](Dialog&) { pick("ttyUSB2"); }),
        (QStringList {"close ttyUSB1", "open ttyUSB2"} + keyed + beepAndRelease));
    EXPECT_EQ(switchPort().port(), "ttyUSB2");
    EXPECT_EQ(stored("PortPTTex"), "ttyUSB2");
}

// An adapter pulled out: both lines reported off once, which ends a keying without keying
// first; OK opens it again.
TEST_F(ExternalPtt, UnpluggedSwitchReleasesOnceAndOkReopens)
{
    connectSwitch();
    serial.setCts("ttyUSB1", true);
    log.clear();
    // Unplugging with CTS high closes the port and releases with the roger beep, without keying
    // again first.
    serial.unplug("ttyUSB1");
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(), (QStringList {"close ttyUSB1"} + beepAndRelease));
    EXPECT_FALSE(switchPort().connected());
    serial.setCts("ttyUSB1", false);
    serial.setDsr("ttyUSB1", true);
    EXPECT_EQ(log.take(), QStringList {}) << "a closed port reports nothing";
    // Listing the port again makes it available, so OK opens it as its first event.
    serial.setPorts({"ttyUSB0", "ttyUSB1"});
    EXPECT_EQ(inDialog(ok).value(0), "open ttyUSB1");
}

TEST_F(ExternalPtt, StoredSwitchDoesNothingBeforeOk)
{
    serial.setCts("ttyUSB1", true);
    serial.setDsr("ttyUSB1", true);
    EXPECT_EQ(log.take(), QStringList {});
    EXPECT_FALSE(switchPort().connected());
}

// The switch's port closes first: what it keyed ends with the roger beep before the keying
// port closes, and an idle switch keys nothing on its way out.
TEST_F(ExternalPtt, ClosingTheProgramReleasesWhatTheSwitchKeyed)
{
    connectSwitch();
    serial.setCts("ttyUSB1", true);
    log.clear();
    window().close();
    // Skips the first shutdown line and takes the switch port's close, the three tones and the
    // keying port's close, in that order.
    EXPECT_EQ(log.take().mid(1, 5), QStringList {"close ttyUSB1"} + beepAndRelease);
}

TEST_F(ExternalPtt, ClosingTheProgramWithAnIdleSwitchKeysNothing)
{
    connectSwitch();
    window().close();
    EXPECT_FALSE(log.take().contains("RTS on"));
}

struct StoreCase {
    const char* name;
    QByteArray stored;
    std::function<void(Dialog&)> act;
    QString on, line, port;
};

class Store : public ExternalPtt, public ::testing::WithParamInterface<StoreCase> { };

TEST_P(Store, ShowsTheStoredKeysAndStoresThemAtEveryClose)
{
    const StoreCase& c = GetParam();
    // Restarted with the row's settings so the dialog shows them; in no row does the switch port
    // end up connected.
    stopStation();
    startWith(c.stored);
    inDialog(c.act);
    EXPECT_EQ(stored("PTTex"), c.on);
    EXPECT_EQ(stored("PTTexSet"), c.line);
    EXPECT_EQ(stored("PortPTTex"), c.port);
    EXPECT_FALSE(switchPort().connected());
}

const auto leave = [](Dialog&) {};
const auto cancel = [](Dialog& d) { d.cancelButton->click(); };

// Only exact RTS and 1 are recognised; other values read back as DTR and 0. An empty chooser
// removes the stored port, and a port the fake does not list keeps its stored name.
INSTANTIATE_TEST_SUITE_P(CloseQuery, Store,
    ::testing::Values(StoreCase {"CloseBoxKeepsTheStoredKeys",
                          "Port=ttyUSB0\r\nPortPTTex=ttyUSB2\r\nPTTex=1\r\nPTTexSet=RTS\r\n", leave,
                          "1", "RTS", "ttyUSB2"},
        StoreCase {"LowerCaseRtsAndOtherOnMeanDtrAndOff",
            "Port=ttyUSB0\r\nPortPTTex=ttyUSB1\r\nPTTex=yes\r\nPTTexSet=rts\r\n", leave, "0", "DTR",
            "ttyUSB1"},
        StoreCase {"CancelStoresTheControlsAsTheyStand", "Port=ttyUSB0\r\n",
            [](Dialog& d) {
                // Each control is changed, then Cancel still stores them as they stand.
                d.switchPortChooser->selectPort("ttyUSB2");
                d.supplyRtsRadio->setChecked(true);
                d.switchOnCheck->setChecked(true);
                cancel(d);
            },
            "1", "RTS", "ttyUSB2"},
        StoreCase {"OffOkStores", "Port=ttyUSB0\r\nPortPTTex=ttyUSB1\r\nPTTexSet=RTS\r\n",
            [](Dialog& d) {
                d.supplyDtrRadio->setChecked(true);
                ExternalPtt::ok(d);
            },
            "0", "DTR", "ttyUSB1"},
        StoreCase {"EmptyChooserRemovesThePort", "Port=ttyUSB0\r\nPortPTTex=ttyUSB1\r\n",
            [](Dialog& d) { d.switchPortChooser->setCurrentIndex(-1); }, "0", "DTR", ""},
        StoreCase {"AdapterNotPluggedInKeepsItsName", "Port=ttyUSB0\r\nPortPTTex=ttyACM7\r\n",
            leave, "0", "DTR", "ttyACM7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExternalPtt, CaptionsFollowTheLanguageAtEachShowing)
{
    // Captions are set each time the dialog shows, following a language switch made in the main
    // window.
    ui().englishAction->trigger();
    inDialog([](Dialog& d) {
        EXPECT_EQ(d.window.windowTitle(), "PTT Extern");
        EXPECT_EQ(d.portLabel->text(), "Port:");
        EXPECT_EQ(d.supplyLineGroup->title(), "Trace");
        EXPECT_EQ(d.cancelButton->text(), "Cancel");
        EXPECT_EQ(d.okButton->text(), "OK");
        EXPECT_EQ(d.switchOnCheck->text(), "On/Off");
    });
    ui().spanishAction->trigger();
    EXPECT_EQ(inDialog([](Dialog& d) {
        EXPECT_EQ(d.window.windowTitle(), "PTT Externo");
        EXPECT_EQ(d.portLabel->text(), "Puerto:");
        EXPECT_EQ(d.supplyLineGroup->title(), "Señal");
        EXPECT_EQ(d.cancelButton->text(), "Cancelar");
    }),
        QStringList {});
}

TEST_F(ExternalPtt, EnglishMessages)
{
    ui().englishAction->trigger();
    serial.failOpen("ttyUSB1", "Device or resource busy");
    // The failed open and the same-port refusal come in English; the check is set again between
    // the two OKs because the first refusal cleared it.
    EXPECT_EQ(inDialog([](Dialog& d) {
        ExternalPtt::ok(d);
        d.switchOnCheck->setChecked(true);
        d.switchPortChooser->selectPort("ttyUSB0");
        ExternalPtt::ok(d);
    }),
        (QStringList {"box Error: Not able to connect to the selected port.",
            "box Error: You must select another port."}));
}

} // namespace
