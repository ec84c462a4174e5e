/*
 * Drives the audio and radio-audio device dialogs through their named widgets against the
 * fixture's fake audio and serial backends. It then checks the event log, the stored settings and
 * the audio chains. DeviceDialogs primes the fakes with capture and output device lists before
 * each test, and start() boots the station from a settings text and clears the log, so each
 * expectation counts only what the test itself causes. The audio dialog is a top-level window
 * reached through its menu action. The radio dialog is modal, so its steps are registered through
 * inRadioDialog before the action that opens it is triggered. Parameterized tables vary the mute,
 * playback and radio-on state and list, in order, the log lines each case must produce.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "platform/audio/DeviceCombo.h"
#include "platform/serial/Lamp.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/SegmentText.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

// A device dialog as a test reaches it: its controls found by their names.
struct DevicePair {
    // Resolves the three shared controls by object name when the pair is built, so a test keeps
    // the same pointers while the dialog lives; the cancel button is looked up on demand instead
    // because only the radio dialog has one.
    explicit DevicePair(QDialog& shown)
        : window(shown),
          inputDeviceCombo(namedChild<platform::DeviceCombo>(window, "inputDeviceCombo")),
          outputDeviceCombo(namedChild<platform::DeviceCombo>(window, "outputDeviceCombo")),
          okButton(namedChild<QPushButton>(window, "okButton"))
    {
    }

    // The radio audio dialog's only.
    QPushButton* cancelButton() const { return namedChild<QPushButton>(window, "cancelButton"); }

    // A reference to the shown dialog, so a pair is only usable while that dialog still exists.
    QDialog& window;
    platform::DeviceCombo* inputDeviceCombo;
    platform::DeviceCombo* outputDeviceCombo;
    QPushButton* okButton;
};

class DeviceDialogs : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        // Four capture names and three output names; the entry test counts exactly these, and the
        // radio tests pick the last capture name.
        audio.setCaptureDevices({"Mic", "USB Mic", "Radio RX", "Monitor of Radio TX"});
        audio.setOutputDevices({"Radio TX", "USB Out", "Speakers"});
        // A single serial port, the one start()'s settings name as the keying port.
        serial.setPorts({"ttyUSB0"});
    }
    // Every test boots through here with the common keying settings followed by the device keys
    // under test.
    void start(const QByteArray& devices)
    {
        startWith(
            "Port=ttyUSB0\r\nVox=20\r\nMic=20\r\nMsg=20\r\nRBeep=1\r\nPortOp=RTS\r\n" + devices);
        // The roger-beep lamp must be lit after startup, since the text sets RBeep=1; the
        // assertion stops the test if it is not.
        ASSERT_TRUE(ui().rogerBeepLamp->isLit());
        clock.advance(800); // the deferred start tests the keying port
        log.clear();
    }
    AudioChains& chains() { return station().audio(); }
    // A key absent from the settings reads back as the empty string, which the empty-name tests
    // compare against.
    QString stored(const char* key) { return station().settings().store().value(key); }

    // Opens the audio dialog from its menu item, as the operator does.
    DevicePair openAudioDialog()
    {
        // Triggering the action goes through the same path as the menu; the dialog is then found
        // among top-level windows by its object name.
        ui().audioDevicesAction->trigger();
        auto& dialog = topLevelWindow<QDialog>("audioDevicesDialog");
        // EXPECT rather than ASSERT because gtest's fatal assertions need a void function and this
        // one returns the pair.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return DevicePair(dialog);
    }
    // Clicks into a combo and picks a name from its list, or types one.
    static void choose(platform::DeviceCombo* combo, const QString& name)
    {
        // The click comes first so the combo's entry behaviour, emptying its text and refilling
        // its list, runs before the choice is made.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        // findText matches the whole item text; a name not in the list is typed as free text,
        // which is how a device no backend lists gets entered.
        const int index = combo->findText(name);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(name);
    }
    static void clickOk(const DevicePair& dialog)
    {
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    }
    void playMessage()
    {
        // Loads a generated tone into the first message slot through the fake file dialog, then
        // plays it from the first message button.
        fileDialogs.chooseNext(TestMedia::tone("uno.wav", 10.0, 44100, 2, "pcm_s16le"));
        ui().loadMessageActions[0]->trigger();
        ui().messageButtons[0]->click();
        // Fake-clock time lets playback start before the assertion; the log is then cleared so
        // callers count only their own events.
        clock.advance(300);
        ASSERT_TRUE(station().messages().isPlaying());
        log.clear();
    }
    bool radioOnMicrophone()
    {
        // Compares the radio output's source with the end of the microphone chain, to tell whether
        // the radio is fed from the microphone again.
        return chains().radioOutput().input() == chains().microphoneChainEnd();
    }
};

TEST_F(DeviceDialogs, AudioDialogShowsTheNamesInUseAndListsEachKindOnEntry)
{
    start("AudioIn=Mic\r\nAudioOut=Radio TX\r\n");
    const DevicePair dialog = openAudioDialog();
    EXPECT_EQ(dialog.inputDeviceCombo->currentText(), "Mic");
    EXPECT_EQ(dialog.outputDeviceCombo->currentText(), "Radio TX");

    // Clicking into the input combo empties its text and fills its list with every capture device,
    // in the fake's order.
    QTest::mouseClick(dialog.inputDeviceCombo->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(dialog.inputDeviceCombo->currentText(), "");
    EXPECT_EQ(dialog.inputDeviceCombo->count(), 4);
    EXPECT_EQ(dialog.inputDeviceCombo->itemText(3), "Monitor of Radio TX");
    // Leaving the input combo empty by clicking elsewhere restores Default rather than the earlier
    // Mic.
    QTest::mouseClick(dialog.outputDeviceCombo->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(dialog.inputDeviceCombo->currentText(), "Default") << "left without a choice";
    EXPECT_EQ(dialog.outputDeviceCombo->count(), 3);
    EXPECT_EQ(dialog.outputDeviceCombo->itemText(2), "Speakers");
}

// One row of the OK table: the mute and playback state set before the dialog opens, and the exact
// log lines OK must produce.
struct AudioOkCase {
    const char* name;
    bool micMuted;
    bool messagePlaying;
    QStringList events;
};

class AudioDialogOk : public DeviceDialogs, public ::testing::WithParamInterface<AudioOkCase> { };

TEST_P(AudioDialogOk, RestartsTheDevicesAndEndsWhatGoesOnTheAir)
{
    const AudioOkCase& c = GetParam();
    start("AudioIn=Mic\r\nAudioOut=Radio TX\r\n");
    // The muted row has no capture stop for Mic in its expected log, yet after OK the check is
    // cleared regardless.
    if (c.micMuted)
        ui().micMuteCheck->setChecked(true);
    if (c.messagePlaying)
        playMessage();
    // Cleared again so only the dialog's own events are compared, whichever setup branches ran.
    log.clear();
    const DevicePair dialog = openAudioDialog();
    choose(dialog.inputDeviceCombo, "USB Mic");
    choose(dialog.outputDeviceCombo, "USB Out");
    clickOk(dialog);

    EXPECT_EQ(log.take(), c.events);
    EXPECT_FALSE(dialog.window.isVisible());
    EXPECT_EQ(chains().microphoneCapture().deviceName(), "USB Mic");
    EXPECT_EQ(chains().radioOutput().deviceName(), "USB Out");
    EXPECT_EQ(stored("AudioIn"), "USB Mic");
    EXPECT_EQ(stored("AudioOut"), "USB Out");
    EXPECT_TRUE(audio.capturing("USB Mic"));
    EXPECT_TRUE(audio.playing("USB Out"));
    // A successful OK ends what was on the air: mute off, both playback flags false, the radio
    // back on the microphone, and the progress and level displays reset.
    EXPECT_FALSE(ui().micMuteCheck->isChecked());
    EXPECT_FALSE(station().messages().isPlaying());
    EXPECT_FALSE(chains().messagePlayer().isPlaying());
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(ui().messageProgressBar->value(), 0);
    EXPECT_EQ(ui().messageLevelText->text(), "-000");
}

// In the playback row the radio is switched back to the microphone and the keying port closes
// after the device lines; no tone lines appear before the close.
INSTANTIATE_TEST_SUITE_P(Table, AudioDialogOk,
    ::testing::Values(AudioOkCase {"Listening", false, false,
                          {"capture stop Mic", "capture start USB Mic", "output close Radio TX",
                              "output open USB Out"}},
        AudioOkCase {"MutedMicrophoneRunsAfterwards", true, false,
            {"capture start USB Mic", "output close Radio TX", "output open USB Out"}},
        // Released without the roger beep that the "RB" lamp asks for elsewhere.
        AudioOkCase {"DuringAMessage", false, true,
            {"capture stop Mic", "capture start USB Mic", "output close Radio TX",
                "output open USB Out", "radio <- mic", "close ttyUSB0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceDialogs, AudioDialogRefusesAnEmptyNameAndChangesNothing)
{
    start("AudioIn=Mic\r\n");
    const DevicePair dialog = openAudioDialog();
    // AudioOut is absent from this start's settings, so the output combo opens empty.
    EXPECT_EQ(dialog.outputDeviceCombo->currentText(), "");
    // OK with an empty output name only shows a message box; the dialog, the stored key and the
    // radio output stay as they were.
    clickOk(dialog);
    EXPECT_EQ(log.take(), QStringList {"box Vexolan: Selecciona una tarjeta de audio"});
    EXPECT_TRUE(dialog.window.isVisible());
    EXPECT_EQ(stored("AudioOut"), "");
    EXPECT_EQ(chains().radioOutput().deviceName(), "");
}

TEST_F(DeviceDialogs, ATypedNameNoDeviceHasIsStoredAsTypedAndOpensTheDefault)
{
    start("AudioIn=Mic\r\nAudioOut=Radio TX\r\n");
    const DevicePair dialog = openAudioDialog();
    // A name that no fake device has is stored verbatim, while the output actually opened is the
    // default device.
    choose(dialog.outputDeviceCombo, "Old Card");
    clickOk(dialog);
    EXPECT_EQ(stored("AudioOut"), "Old Card");
    EXPECT_TRUE(audio.playing("Default"));
}

TEST_F(DeviceDialogs, AudioDialogStaysOpenWhenADeviceFailsWithTheNamesSetSoFar)
{
    start("AudioIn=Mic\r\nAudioOut=Radio TX\r\n");
    playMessage();
    // Only the output open fails; the log shows the input already moved to USB Mic and Radio TX
    // closed before the error box.
    audio.failToOpen("USB Out");
    const DevicePair dialog = openAudioDialog();
    choose(dialog.inputDeviceCombo, "USB Mic");
    choose(dialog.outputDeviceCombo, "USB Out");
    clickOk(dialog);

    EXPECT_EQ(log.take(),
        (QStringList {"capture stop Mic", "capture start USB Mic", "output close Radio TX",
            "box Error: The audio device \"USB Out\" cannot be opened: the device is not "
            "available"}));
    EXPECT_TRUE(dialog.window.isVisible());
    // The failed name is still stored, but unlike a successful OK, playback and keying are not
    // ended.
    EXPECT_EQ(stored("AudioOut"), "USB Out");
    EXPECT_TRUE(station().messages().isPlaying());
    EXPECT_TRUE(station().keyingLine().isKeyed());
}

TEST_F(DeviceDialogs, AudioDialogShownAgainComesToTheFrontWithoutRefreshing)
{
    start("AudioIn=Mic\r\nAudioOut=Radio TX\r\n");
    const DevicePair dialog = openAudioDialog();
    choose(dialog.inputDeviceCombo, "USB Mic");
    // A second trigger while the dialog is open brings it forward and keeps the half-made choice.
    openAudioDialog();
    EXPECT_EQ(dialog.inputDeviceCombo->currentText(), "USB Mic");
    dialog.window.close();
    // After a close, the next opening reloads the names in use; none of the three openings touches
    // a device.
    openAudioDialog();
    EXPECT_EQ(dialog.inputDeviceCombo->currentText(), "Mic");
    EXPECT_EQ(log.take(), QStringList());
}

// In the dialog while the program holds it modally open.
void inRadioDialog(FakeModalDialogs& modals, std::function<void(DevicePair&)> action)
{
    // The steps are registered with the fake modal layer and run when the program shows the
    // dialog, so callers must trigger the opening action afterwards; action is captured by value,
    // so the callback keeps its own copy.
    modals.whileOpen([action](QDialog& shown) {
        DevicePair dialog(shown);
        action(dialog);
    });
}

struct RadioOkCase {
    const char* name;
    bool radioOn;
    QStringList events;
};

class RadioDialogOk : public DeviceDialogs, public ::testing::WithParamInterface<RadioOkCase> { };

TEST_P(RadioDialogOk, RestartsTheMonitorChainOnTheNewDevicesAndChecksRadioOn)
{
    const RadioOkCase& c = GetParam();
    // The row's radioOn flag becomes the Cruze value; the stored device names are what the dialog
    // must show on entry.
    start(QByteArray("Noise=0\r\nCruze=") + (c.radioOn ? "1" : "0")
        + "\r\nAudioInCruze=Radio RX\r\nAudioOutCruze=Speakers\r\n");
    log.clear();
    inRadioDialog(modals, [](DevicePair& dialog) {
        EXPECT_EQ(dialog.inputDeviceCombo->currentText(), "Radio RX");
        EXPECT_EQ(dialog.outputDeviceCombo->currentText(), "Speakers");
        choose(dialog.inputDeviceCombo, "Monitor of Radio TX");
        choose(dialog.outputDeviceCombo, "USB Out");
        clickOk(dialog);
    });
    // Opening the dialog runs the registered steps inside it.
    ui().radioAudioAction->trigger();

    EXPECT_EQ(log.take(), c.events);
    EXPECT_FALSE(topLevelWindow<QDialog>("radioAudioDialog").isVisible());
    // In both rows the monitor check is on after OK.
    EXPECT_TRUE(ui().monitorCheck->isChecked());
    EXPECT_EQ(stored("AudioInCruze"), "Monitor of Radio TX");
    EXPECT_EQ(stored("AudioOutCruze"), "USB Out");
    EXPECT_TRUE(audio.capturing("Monitor of Radio TX"));
    EXPECT_TRUE(audio.playing("USB Out"));
}

// One stop-start of both monitor devices on the newly chosen names; the radio-off row expects two
// of these after the first start.
const QStringList monitorRestart {"capture stop Monitor of Radio TX",
    "capture start Monitor of Radio TX", "output close USB Out", "output open USB Out"};

// With the radio on, OK swaps the running devices from the old names to the new ones; with it off,
// the new devices start, with no lines for Radio RX or Speakers, and then restart twice.
INSTANTIATE_TEST_SUITE_P(Table, RadioDialogOk,
    ::testing::Values(RadioOkCase {"RadioOnAlready", true,
                          QStringList {"modal radioAudioDialog", "capture stop Radio RX",
                              "capture start Monitor of Radio TX", "output close Speakers",
                              "output open USB Out"}},
        RadioOkCase {"RadioOffRestartsTwice", false,
            QStringList {"modal radioAudioDialog", "capture start Monitor of Radio TX",
                "output open USB Out"}
                + monitorRestart + monitorRestart}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the audio dialog, the radio dialog accepts an empty output name: OK removes AudioOutCruze
// and the default device plays.
TEST_F(DeviceDialogs, RadioDialogRemovesTheKeyOfAnEmptyNameAndOpensTheDefault)
{
    start("AudioInCruze=Radio RX\r\n");
    inRadioDialog(modals, [](DevicePair& dialog) {
        EXPECT_EQ(dialog.outputDeviceCombo->currentText(), "");
        clickOk(dialog);
    });
    ui().radioAudioAction->trigger();
    // The raw lines are searched so that an empty value left under the key would also fail.
    EXPECT_FALSE(station().settings().store().lines().join('\n').contains("AudioOutCruze"));
    EXPECT_EQ(stored("AudioInCruze"), "Radio RX");
    EXPECT_TRUE(audio.playing("Default"));
}

TEST_F(DeviceDialogs, RadioDialogCancelOrCloseBoxChangesNothing)
{
    start("AudioInCruze=Radio RX\r\nAudioOutCruze=Speakers\r\n");
    // Two ways out: clicking Cancel, and returning from the callback with no button clicked, which
    // the test name calls the close box.
    const std::function<void(DevicePair&)> leaves[] = {
        [](DevicePair& dialog) {
            choose(dialog.outputDeviceCombo, "USB Out");
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        },
        [](DevicePair& dialog) { choose(dialog.outputDeviceCombo, "USB Out"); },
    };
    for (const auto& leave : leaves) {
        inRadioDialog(modals, leave);
        ui().radioAudioAction->trigger();
        // Only the modal line: neither way out opens a device, stores the choice or turns the
        // monitor check on.
        EXPECT_EQ(log.take(), QStringList {"modal radioAudioDialog"});
        EXPECT_EQ(chains().monitorOutput().deviceName(), "Speakers");
        EXPECT_EQ(stored("AudioOutCruze"), "Speakers");
        EXPECT_FALSE(ui().monitorCheck->isChecked());
    }
}

TEST_F(DeviceDialogs, RadioDialogStaysOpenWhenTheMonitorFails)
{
    start("AudioInCruze=Radio RX\r\nAudioOutCruze=Speakers\r\n");
    audio.failToOpen("USB Out");
    inRadioDialog(modals, [this](DevicePair& dialog) {
        choose(dialog.outputDeviceCombo, "USB Out");
        clickOk(dialog);
        // Checked inside the callback while the modal dialog is still shown: the failed OK keeps
        // it open, and only the input start is logged before the error box.
        EXPECT_TRUE(dialog.window.isVisible());
        EXPECT_EQ(log.take(),
            (QStringList {"modal radioAudioDialog", "capture start Radio RX",
                "box Error: The audio device \"USB Out\" cannot be opened: the device is not "
                "available"}));
    });
    ui().radioAudioAction->trigger();
    // The failed name is stored anyway, while the monitor check stays off.
    EXPECT_EQ(stored("AudioOutCruze"), "USB Out");
    EXPECT_FALSE(ui().monitorCheck->isChecked());
}

} // namespace
