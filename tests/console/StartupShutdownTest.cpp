/*
 * Checks the console's life cycle from creating the station to closing it. Each case writes or
 * omits the settings file, starts the station through the fixture, and reads the results from the
 * widgets, the audio chains and the event log. Hot keys, capture, serial ports and message boxes
 * each leave a line in that log. Startup cases cover the first start, stored values reaching the
 * controls, restoring from the tray and the deferred port test 800 ms after start. Shutdown cases
 * cover the close question, the order in which ports close, how the settings file is written back
 * and closing without a question.
 */
#include "NamedWidgets.h"
#include "StationFixture.h"
#include "WithoutRootFileAccess.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/SegmentText.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>
#include <utility>

namespace {

// These five lines open the log of a start; cases that look only at audio skip them with mid(5).
const QStringList hotKeyRegistrations {"hotkey register 0 Esc", "hotkey register 1 Ctrl+1",
    "hotkey register 2 Ctrl+2", "hotkey register 3 Ctrl+3", "hotkey register 4 Ctrl+Home"};

class Startup : public StationFixture { };

TEST_F(Startup, FirstStartWithoutSettingsFileIsSilentAndInSpanish)
{
    // With no settings file, the microphone capture is started, stopped and started again before
    // the output opens.
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    QStringList expected = hotKeyRegistrations;
    expected << "capture start Default"
             << "capture stop Default"
             << "capture start Default"
             << "output open Default";
    EXPECT_EQ(log.take(), expected) << "the first start has a working microphone";
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().focusWidget(), ui().pttButton) << "the space bar keys from the start";
    EXPECT_TRUE(ui().spanishAction->isChecked());
    EXPECT_FALSE(station().settings().language());
    // Five seconds cover the 800 ms deferred start, which does nothing without a stored language.
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList()) << "no port test without a stored language";
}

TEST_F(Startup, CreationNamesTheAudioDevicesAndStartsTheMicrophoneOnce)
{
    audio.setCaptureDevices({"Mic USB", "Radio RX"});
    audio.setOutputDevices({"Radio TX", "Speakers"});
    // AudioIn and AudioOut name the main capture and output. The two Cruze keys name the receive
    // capture and the monitor output.
    writeFile("Config.cfg",
        "AudioIn=Mic USB\r\nAudioOut=Radio TX\r\nAudioInCruze=Radio RX\r\n"
        "AudioOutCruze=Speakers\r\n");
    installIconFiles();
    startStation();
    EXPECT_EQ(log.take().mid(5),
        (QStringList {"capture start Mic USB", "capture stop Mic USB", "capture start Mic USB",
            "output open Radio TX"}));
    EXPECT_EQ(station().audio().receiveCapture().deviceName(), "Radio RX");
    EXPECT_EQ(station().audio().monitorOutput().deviceName(), "Speakers");
    EXPECT_EQ(ui().micLevelText->text(), "-000");
    EXPECT_EQ(ui().messageLevelText->text(), "-000");
}

TEST_F(Startup, ComponentsStartInTheirInitialState)
{
    // An empty settings file gives the defaults: RTS keying, the repeat controls disabled with the
    // first loop radio chosen, each mode box off, each lamp dark and each slider at 20.
    startWith("");
    EXPECT_TRUE(ui().rtsRadio->isChecked());
    EXPECT_FALSE(ui().dtrRadio->isChecked());
    for (QWidget* repeatControl : {static_cast<QWidget*>(ui().repeatCheck),
             static_cast<QWidget*>(ui().loopRadios[0]), static_cast<QWidget*>(ui().loopRadios[1]),
             static_cast<QWidget*>(ui().loopRadios[2]), static_cast<QWidget*>(ui().secondsLabel),
             static_cast<QWidget*>(ui().countdownLabel), static_cast<QWidget*>(ui().secondsEdit)})
        EXPECT_FALSE(repeatControl->isEnabled()) << repeatControl->metaObject()->className();
    EXPECT_TRUE(ui().loopRadios[0]->isChecked());
    for (QCheckBox* mode :
        {ui().latchCheck, ui().keyboardCheck, ui().playOnlyCheck, ui().voxCheck, ui().tuneCheck,
            ui().micMuteCheck, ui().noiseClearCheck, ui().monitorCheck, ui().repeatCheck})
        EXPECT_FALSE(mode->isChecked()) << mode->text().toStdString();
    for (platform::Lamp* lamp : {ui().txLamp, ui().cwLamp, ui().rogerBeepLamp, ui().voxLamp})
        EXPECT_FALSE(lamp->isLit());
    for (QSlider* slider : {ui().voxSlider, ui().micGainSlider, ui().messageGainSlider})
        EXPECT_EQ(slider->value(), 20);
    EXPECT_TRUE(ui().spanishAction->isChecked());
    EXPECT_TRUE(ui().normalWindowAction->isChecked());
    EXPECT_FALSE(ui().cueBeepsMenu->menuAction()->isVisible());
    EXPECT_FALSE(ui().cueBeepsOffAction->isEnabled());
    EXPECT_EQ(window().centralWidget()->size(), QSize(752, 196));
}

TEST_F(Startup, GainDisplaysFollowTheSlidersEvery300Ms)
{
    startWith("");
    // The display is refreshed by a 300 ms timer, not by the slider, so the new value shows at 300
    // ms and not at 299. Here it reads 20 minus the position: 5 gives 15 and 8 gives 12.
    ui().micGainSlider->setValue(5);
    clock.advance(299);
    EXPECT_NE(ui().micGainDisplay->text(), "15");
    clock.advance(1);
    EXPECT_EQ(ui().micGainDisplay->text(), "15");
    ui().micGainSlider->setValue(8);
    clock.advance(299);
    EXPECT_EQ(ui().micGainDisplay->text(), "15");
    clock.advance(1);
    EXPECT_EQ(ui().micGainDisplay->text(), "12");
}

// A settings file and what its show step must put into the controls. Sliders are in vox,
// microphone, message order. noiseRadioFixed follows the Noise, Cruze and PTT keys, which set the
// noise-clear, monitor and latch boxes.
struct ShowCase {
    const char* name;
    QByteArray config;
    int voxDelay;
    std::array<int, 3> sliders;
    bool rogerBeep;
    std::array<bool, 3> noiseRadioFixed;
    bool rts;
};

class ShowStep : public Startup, public ::testing::WithParamInterface<ShowCase> { };

TEST_P(ShowStep, PutsTheStoredSettingsIntoTheControls)
{
    const ShowCase& c = GetParam();
    startWith(c.config);
    EXPECT_EQ(station().vox().delayMs(), c.voxDelay);
    EXPECT_EQ(ui().voxSlider->value(), c.sliders[0]);
    EXPECT_EQ(ui().micGainSlider->value(), c.sliders[1]);
    EXPECT_EQ(ui().messageGainSlider->value(), c.sliders[2]);
    EXPECT_EQ(ui().rogerBeepLamp->isLit(), c.rogerBeep);
    EXPECT_EQ(ui().rogerBeepAction->isChecked(), c.rogerBeep);
    EXPECT_EQ(ui().noiseClearCheck->isChecked(), c.noiseRadioFixed[0]);
    EXPECT_EQ(ui().monitorCheck->isChecked(), c.noiseRadioFixed[1]);
    EXPECT_EQ(ui().latchCheck->isChecked(), c.noiseRadioFixed[2]);
    EXPECT_EQ(ui().rtsRadio->isChecked(), c.rts);
    EXPECT_EQ(ui().dtrRadio->isChecked(), !c.rts);
}

// Each key is parsed on its own, and a bad value leaves only its own control at the default: 20
// for sliders, off for switches, 1000 ms vox delay. Sliders clamp to 0..20, so Mic=35 gives 20 and
// Msg=-4 gives 0. Switches take only an exact "1". A PortOp other than an exact "RTS" selects DTR,
// so "rts" gives DTR. A delay of zero or below falls back to 1000.
INSTANTIATE_TEST_SUITE_P(Table, ShowStep,
    ::testing::Values(
        ShowCase {"AllApplied",
            "RetardoVox=250\r\nVox=5\r\nMic=7\r\nMsg=9\r\nRBeep=1\r\nNoise=1\r\nCruze=0\r\n"
            "PTT=1\r\nPortOp=DTR\r\n",
            250, {5, 7, 9}, true, {true, false, true}, false},
        ShowCase {"OutOfRangeClamped", "Vox=0\r\nMic=35\r\nMsg=-4\r\nRBeep=0\r\nPortOp=RTS\r\n",
            1000, {0, 20, 0}, false, {false, false, false}, true},
        ShowCase {"VoxLettersSkipsOnlyVox",
            "RetardoVox=40\r\nVox=abc\r\nMic=3\r\nRBeep=1\r\nNoise=1\r\nPortOp=DTR\r\n", 40,
            {20, 3, 20}, true, {true, false, false}, false},
        ShowCase {"RBeepNotANumberSkipsOnlyRBeep",
            "Vox=1\r\nMic=2\r\nMsg=3\r\nRBeep=on\r\nNoise=1\r\n", 1000, {1, 2, 3}, false,
            {true, false, false}, true},
        ShowCase {"BlankTooLargeAndFullWidthSkipTheirKeys",
            "Vox= 7\r\nMic=2147483648\r\nMsg=\xEF\xBC\x95\r\nRBeep=1\r\nCruze=1\r\nPortOp=RTS\r\n",
            1000, {20, 20, 20}, true, {false, true, false}, true},
        ShowCase {"OnlyExactOneSwitchesOn",
            "Vox=1\r\nMic=2\r\nMsg=3\r\nRBeep=2\r\nNoise=yes\r\nCruze=1 "
            "\r\nPTT=01\r\nPortOp=rts\r\n",
            1000, {1, 2, 3}, false, {false, false, false}, false},
        ShowCase {"DelayZeroOrNegativeIsDefault", "RetardoVox=0\r\n", 1000, {20, 20, 20}, false,
            {false, false, false}, true},
        ShowCase {"DelayNegative", "RetardoVox=-5\r\n", 1000, {20, 20, 20}, false,
            {false, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, ReturnFromTheTrayPutsTheStoredValuesBack)
{
    startWith("Vox=1\r\nMic=2\r\nMsg=3\r\nRBeep=0\r\nNoise=1\r\n");
    // The run changes the noise box and the microphone slider away from their stored values.
    ui().noiseClearCheck->setChecked(false);
    ui().micGainSlider->setValue(11);
    tray.press(Qt::LeftButton); // hides the window
    // The double-click shows the window again and runs the show step, which puts the stored values
    // back.
    tray.doubleClick(Qt::LeftButton);
    EXPECT_TRUE(ui().noiseClearCheck->isChecked());
    EXPECT_EQ(ui().micGainSlider->value(), 2);
}

// Stored values reach the audio chain through the controls' handlers; unchanged values run none.
TEST_F(Startup, StoredValuesRunTheirHandlersOnlyWhenTheyChangeAControl)
{
    startWith("Mic=5\r\nNoise=1\r\n");
    AudioChains& audio = station().audio();
    const platform::Amplifier& micAmplifier
        = std::as_const(audio).amplifier(AudioChains::Gain::Microphone);
    EXPECT_TRUE(audio.noiseClearFilter().isEnabled());
    // Mic=5 reaches the amplifier only through the slider's handler.
    EXPECT_EQ(micAmplifier.coefficient(), 16.0);
    {
        // The chain changed behind the controls' backs, which keep showing the stored values.
        const QSignalBlocker unseen(audio);
        audio.setGainPosition(AudioChains::Gain::Microphone, 20);
        audio.setNoiseClear(false);
    }
    // The blocked changes reached the chain but not the controls. The show step below therefore
    // sets values the controls already hold, so no change signal fires.
    ASSERT_EQ(micAmplifier.coefficient(), 1.0);
    ASSERT_TRUE(ui().noiseClearCheck->isChecked());
    tray.press(Qt::LeftButton); // hides the window
    tray.doubleClick(Qt::LeftButton); // the show step again, with the same values
    EXPECT_EQ(micAmplifier.coefficient(), 1.0) << "an equal position runs no handler";
    EXPECT_FALSE(audio.noiseClearFilter().isEnabled()) << "an equal state runs no handler";
}

TEST_F(Startup, MissingIconEndsStartUpWithOneBoxAndNoWindow)
{
    installIconFiles();
    // Without the general icon, start-up stops after one error box, and no main window is left
    // among the top-level widgets.
    QFile::remove(workDir() + "/IconoGeneral.ico");
    startStation();
    EXPECT_FALSE(windows);
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), "mainWindow") << "no window is left behind";
    EXPECT_EQ(log.take(),
        QStringList {
            "box Error: Cannot open file \"" + workDir() + "/IconoGeneral.ico\". File not found"});
}

class CloseQuestion : public Startup { };

// What a close writes when no settings file existed: an empty first line, then each key at its
// default.
const QByteArray untouchedSettings
    = "\r\nNoise=0\r\nCruze=0\r\nPTT=0\r\nPortOp=RTS\r\nVox=20\r\nMic=20"
      "\r\nMsg=20\r\nRBeep=0\r\n";

TEST_F(CloseQuestion, CancelWritesTheFileAndRunsOn)
{
    installIconFiles();
    startStation();
    log.clear();
    // Cancelling keeps the window open, yet the settings file has already been written.
    boxes.answerNext(platform::ButtonCancel);
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(log.take(), QStringList {"box Confirmation: ¿Seguro que deseas salir?"});
    EXPECT_EQ(readFile("Config.cfg"), untouchedSettings);
}

TEST_F(CloseQuestion, OkWritesClosesThePortsAndUnregistersTheHotKeys)
{
    // The comment line is kept in place and the Ingles line keeps its value, with the keys
    // following. The question is asked in the current language, English here.
    startWith("Ingles=1\r\n; mine\r\n");
    station().language().setCurrent(Language::English);
    ui().closeAction->trigger();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(log.take(),
        (QStringList {"box Confirmation: Are you sure close the program?", "hotkey unregister 0",
            "hotkey unregister 1", "hotkey unregister 2", "hotkey unregister 3",
            "hotkey unregister 4"}));
    EXPECT_EQ(readFile("Config.cfg"),
        "Ingles=1\r\n; mine\r\nNoise=0\r\nCruze=0\r\nPTT=0\r\nPortOp=RTS\r\nVox=20\r\nMic=20"
        "\r\nMsg=20\r\nRBeep=0\r\n");
}

TEST_F(CloseQuestion, UnwritableFileReportsAndKeepsRunning)
{
    startWith("Vox=3\r\n");
    // The file is read-only and the folder allows only reading and searching, so neither the file
    // nor a new one beside it can be written.
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner);
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
    {
        WithoutRootFileAccess asOperator;
        EXPECT_FALSE(window().close());
    }
    // The folder's write bit is restored before the file is read back.
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList events = log.take();
    // The write error follows the confirmation, the close is cancelled and the file keeps its old
    // content.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0], "box Confirmation: ¿Seguro que deseas salir?");
    EXPECT_TRUE(
        events[1].startsWith("box Error: Cannot create file \"" + workDir() + "/Config.cfg\"."))
        << events[1].toStdString();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(readFile("Config.cfg"), "Vox=3\r\n");
}

} // namespace

namespace {

// One row of the deferred-start table: the stored Ingles line and whether the port fails, with the
// log at 800 ms and the caption language.
struct DeferredCase {
    const char* name;
    const char* language; // stored "Ingles" line, or nothing
    bool portFails;
    QStringList events; // after 800 ms
    bool english;
};

class DeferredStart : public StationFixture, public ::testing::WithParamInterface<DeferredCase> { };

TEST_P(DeferredStart, TestsThePortOnceInTheStoredLanguage)
{
    const DeferredCase& c = GetParam();
    serial.setPorts({"ttyUSB0"});
    if (c.portFails)
        serial.failOpen("ttyUSB0", "Device or resource busy");
    startWith(QByteArray("Port=ttyUSB0\r\n") + c.language);
    // Nothing happens for 799 ms. At 800 the port is opened and closed, or a failure box appears
    // in the stored language.
    clock.advance(799);
    EXPECT_EQ(log.take(), QStringList());
    clock.advance(1);
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(ui().messageButtons[0]->text(), c.english ? "Message One" : "Mensaje Uno");
    // It waits for every window: the last ones take the captions too.
    EXPECT_EQ(
        topLevelWindow<QDialog>("aboutBox").windowTitle(), c.english ? "About..." : "Acerca de...");
    // Eight more seconds log nothing, so the port test runs at most once.
    clock.advance(8000);
    EXPECT_EQ(log.take(), QStringList()) << "it acts once, or never";
}

// Only an exact "1" or "0" counts as a stored language. With no line, a blank before the 1 or a
// word, the port test never runs even though the port would fail, and the captions stay Spanish.
INSTANTIATE_TEST_SUITE_P(Table, DeferredStart,
    ::testing::Values(
        DeferredCase {"English", "Ingles=1\r\n", false, {"open ttyUSB0", "close ttyUSB0"}, true},
        DeferredCase {"Spanish", "Ingles=0\r\n", false, {"open ttyUSB0", "close ttyUSB0"}, false},
        DeferredCase {"EnglishPortFails", "Ingles=1\r\n", true,
            {"box Error:                      <<<Select COM port>>>"}, true},
        DeferredCase {"SpanishPortFails", "Ingles=0\r\n", true,
            {"box Error:              <<<Selecciona un puerto COM>>>"}, false},
        DeferredCase {"Absent", "", true, {}, false},
        DeferredCase {"BlankBeforeOne", "Ingles= 1\r\n", true, {}, false},
        DeferredCase {"Word", "Ingles=yes\r\n", true, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Shutdown : public StationFixture { };

TEST_F(Shutdown, OkClosesTheExternalPortThenTheKeyingPortWithoutBeep)
{
    serial.setPorts({"COM1", "ttyUSB0", "ttyUSB1"});
    startWith("RBeep=1\r\nPort=ttyUSB0\r\n");
    // Opening ttyUSB1 for the external switch gives a second open port, which closes before the
    // keying port.
    station().externalSwitch().port().setPort("ttyUSB1");
    station().externalSwitch().port().open();
    station().keyingLine().key();
    log.clear();
    window().close();
    const QStringList events = log.take();
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.mid(0, 3),
        (QStringList {
            "box Confirmation: ¿Seguro que deseas salir?", "close ttyUSB1", "close ttyUSB0"}));
    // Roger beep is stored and the line is keyed, yet the confirmed close plays no beep tone.
    EXPECT_FALSE(events.join(',').contains("tone"));
}

struct AbsentAdapterCase {
    const char* name;
    bool plugged; // the adapter appears and the list drops down
    bool operatorPick; // the operator picks the other port
    const char* port; // in the chooser at the close
    const char* keying; // the keying port's name
    QByteArray written;
};

class AbsentAdapter : public StationFixture,
                      public ::testing::WithParamInterface<AbsentAdapterCase> { };

TEST_P(AbsentAdapter, StoredPortIsKeptUntilTheOperatorPicks)
{
    const AbsentAdapterCase& c = GetParam();
    serial.setPorts({"ttyUSB0"});
    // The stored ttyUSB3 is absent at start, so the chooser and the keying line start with no
    // port. The stored name is still written back until the operator picks another.
    startWith("Port=ttyUSB3\r\n");
    platform::PortChooser& chooser = *ui().keyingPortChooser;
    if (c.plugged) {
        serial.setPorts({"ttyUSB0", "ttyUSB3"});
        // Opening and closing the popup refreshes the list once the adapter appears, and the
        // stored port is then selected.
        chooser.showPopup();
        chooser.hidePopup();
    }
    if (c.operatorPick) {
        const int other = chooser.findText("ttyUSB0");
        chooser.setCurrentIndex(other);
        // Setting the index alone is not a pick; emitting activated by hand stands for the
        // operator's choice.
        emit chooser.activated(other);
    }
    EXPECT_EQ(chooser.currentText(), c.port);
    EXPECT_EQ(station().keyingLine().portName(), c.keying);
    window().close();
    // Port was the only stored line, so the written file begins with it.
    EXPECT_TRUE(readFile("Config.cfg").startsWith(c.written)) << readFile("Config.cfg").data();
}

INSTANTIATE_TEST_SUITE_P(Table, AbsentAdapter,
    ::testing::Values(AbsentAdapterCase {"NeverPlugged", false, false, "", "", "Port=ttyUSB3\r\n"},
        AbsentAdapterCase {"PluggedLater", true, false, "ttyUSB3", "ttyUSB3", "Port=ttyUSB3\r\n"},
        AbsentAdapterCase {
            "OperatorPicked", false, true, "ttyUSB0", "ttyUSB0", "Port=ttyUSB0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shutdown, WorkedExampleWritesTheUntouchedSettings)
{
    // With no settings file and only COM1 present, the close writes the same untouched settings,
    // with no Port line.
    serial.setPorts({"COM1"});
    installIconFiles();
    startStation();
    window().close();
    EXPECT_EQ(readFile("Config.cfg"),
        "\r\nNoise=0\r\nCruze=0\r\nPTT=0\r\nPortOp=RTS\r\n"
        "Vox=20\r\nMic=20\r\nMsg=20\r\nRBeep=0\r\n");
}

} // namespace

namespace {

// Only installs the icon files, so each case writes its own settings before closeWithOk starts the
// station and closes it. closeWithOk expects the question to let the close go ahead.
class SettingsFile : public StationFixture {
protected:
    void SetUp() override { installIconFiles(); }
    void closeWithOk()
    {
        startStation();
        ASSERT_TRUE(windows);
        log.clear();
        window().close();
        EXPECT_FALSE(window().isVisible()) << "the close goes ahead";
    }
};

TEST_F(SettingsFile, UnreadableIsReportedAtStartAndNeverOverwritten)
{
    writeFile("Config.cfg", "Ingles=1\r\nAudioIn=Mic USB\r\nPTTex=1\r\n");
    // With all permissions removed, the start reports the read error. The close then leaves the
    // file as it was instead of replacing it with defaults.
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::Permissions());
    {
        WithoutRootFileAccess asOperator;
        startStation();
        ASSERT_TRUE(windows);
        EXPECT_TRUE(log.take().contains(
            "box Error: Cannot open file \"" + workDir() + "/Config.cfg\". Permission denied"));
        window().close();
    }
    EXPECT_FALSE(window().isVisible());
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile("Config.cfg"), "Ingles=1\r\nAudioIn=Mic USB\r\nPTTex=1\r\n");
}

TEST_F(SettingsFile, ReadOnlyFolderIsWrittenInPlace)
{
    writeFile("Config.cfg", "Vox=3\r\n");
    // The folder is read-only but the file is writable; the new content shows the existing file
    // was rewritten in place.
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
    {
        WithoutRootFileAccess asOperator;
        closeWithOk();
    }
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(readFile("Config.cfg").startsWith("Vox=3\r\nNoise=0\r\n"));
}

TEST_F(SettingsFile, SymbolicLinkKeepsPointingAtTheWrittenTarget)
{
    QDir(workDir()).mkdir("store");
    writeFile("store/Config.cfg", "Vox=3\r\n");
    // The link target is relative to the link's folder. After the close it is still a link, and
    // the target holds the new content.
    ASSERT_TRUE(QFile::link("store/Config.cfg", workDir() + "/Config.cfg"));
    closeWithOk();
    EXPECT_TRUE(QFileInfo(workDir() + "/Config.cfg").isSymLink());
    EXPECT_TRUE(readFile("store/Config.cfg").startsWith("Vox=3\r\nNoise=0\r\n"));
}

struct RoundTripCase {
    const char* name;
    const char* storedLine; // a line of the file below
    const char* badLine; // what the file holds in its place
    const char* written; // what the close writes there
};

class SettingsRoundTrip : public SettingsFile,
                          public ::testing::WithParamInterface<RoundTripCase> { };

// Every key the run did not change is written back as it was read.
TEST_P(SettingsRoundTrip, ABadValueCostsOnlyItsOwnKey)
{
    const RoundTripCase& c = GetParam();
    const QByteArray stored = "Ingles=0\r\nNoise=1\r\nCruze=0\r\nPTT=1\r\nPortOp=DTR\r\n"
                              "Port=ttyUSB0\r\nVox=5\r\nMic=6\r\nMsg=7\r\nRBeep=1\r\n";
    serial.setPorts({"ttyUSB0"});
    // The stored text has its one line swapped for the bad value before start and for the expected
    // value after the close. Every other key must therefore come back byte for byte.
    writeFile("Config.cfg", QByteArray(stored).replace(c.storedLine, c.badLine));
    closeWithOk();
    EXPECT_EQ(readFile("Config.cfg"), QByteArray(stored).replace(c.storedLine, c.written));
}

// A bad value is written back as its control's default: 20 for sliders and 0 for RBeep. A trailing
// blank, as in "Msg=7 ", counts as bad.
INSTANTIATE_TEST_SUITE_P(Table, SettingsRoundTrip,
    ::testing::Values(RoundTripCase {"Untouched", "Vox=5", "Vox=5", "Vox=5"},
        RoundTripCase {"Letters", "Vox=5", "Vox=abc", "Vox=20"},
        RoundTripCase {"LeadingBlank", "Vox=5", "Vox= 7", "Vox=20"},
        RoundTripCase {"TooLarge", "Vox=5", "Vox=2147483648", "Vox=20"},
        RoundTripCase {"FullWidthDigit", "Vox=5", "Vox=\xEF\xBC\x95", "Vox=20"},
        RoundTripCase {"MicLetters", "Mic=6", "Mic=x", "Mic=20"},
        RoundTripCase {"MsgBlank", "Msg=7", "Msg=7 ", "Msg=20"},
        RoundTripCase {"RBeepWord", "RBeep=1", "RBeep=on", "RBeep=0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class Termination : public StationFixture { };

// A logout or Ctrl+C: no question, the transmitter released, the run's settings kept.
TEST_F(Termination, ClosesAsIfConfirmedReleasingFirst)
{
    startOnPort(false);
    ui().latchCheck->setChecked(true);
    // With the latch on, a click on the PTT button keys the transmitter.
    QTest::mouseClick(ui().pttButton, Qt::LeftButton);
    ui().micGainSlider->setValue(4);
    ASSERT_TRUE(station().keyingLine().isKeyed());
    log.clear();
    window().closeWithoutQuestion();
    // Closing without the question releases the transmitter first, so the port close is the first
    // event. No box appears, the hot keys are unregistered and the window hides.
    const QStringList events = log.take();
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), "close ttyUSB0");
    EXPECT_FALSE(events.join('\n').contains("box")) << events.join('\n').toStdString();
    EXPECT_TRUE(events.contains("hotkey unregister 0"));
    EXPECT_FALSE(window().isVisible());
    // The run's values, not the stored ones, are saved: the latch as PTT=1 and the slider as
    // Mic=4.
    EXPECT_TRUE(readFile("Config.cfg").contains("\r\nPTT=1\r\n"));
    EXPECT_TRUE(readFile("Config.cfg").contains("\r\nMic=4\r\n"));
}

TEST_F(Termination, AnUnwritableFileDoesNotHoldTheClose)
{
    startOnPort(false);
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner);
    // The file cannot be written, yet the close goes ahead without a box.
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
    {
        WithoutRootFileAccess asOperator;
        window().closeWithoutQuestion();
    }
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(log.take().join('\n').contains("box"));
}

} // namespace
