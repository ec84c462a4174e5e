#include "StationFixture.h"
#include "WithoutRootFileAccess.h"
#include "console/MainWindow.h"
#include "extptt/ExternalPttDialog.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Timer.h"
#include <QPushButton>

#include "platform/ui/SegmentText.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

const QStringList hotKeyRegistrations {"hotkey register 49152 0 27", "hotkey register 49153 2 49",
    "hotkey register 49154 2 50", "hotkey register 49155 2 51", "hotkey register 49156 2 36"};

class Startup : public StationFixture {
protected:
    MainWindow& main() { return station(); }
};

TEST_F(Startup, FirstStartWithoutSettingsFileIsSilentAndInSpanish)
{
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    QStringList expected = hotKeyRegistrations;
    expected << "capture start Default"
             << "capture stop Default"
             << "capture start Default"
             << "output open Default";
    EXPECT_EQ(log.take(), expected) << "the first start has a working microphone";
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().focusWidget(), main().pttButton) << "the space bar keys from the start";
    EXPECT_TRUE(main().spanishAction->isChecked());
    EXPECT_TRUE(main().storedLanguage.isEmpty());
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList()) << "no port test without a stored language";
}

TEST_F(Startup, CreationNamesTheAudioDevicesAndStartsTheMicrophoneOnce)
{
    audio.setCaptureDevices({"Mic USB", "Radio RX"});
    audio.setOutputDevices({"Radio TX", "Speakers"});
    writeFile("Config.cfg",
        "AudioIn=Mic USB\r\nAudioOut=Radio TX\r\nAudioInCruze=Radio RX\r\n"
        "AudioOutCruze=Speakers\r\n");
    installIconFiles();
    startStation();
    EXPECT_EQ(log.take().mid(5),
        (QStringList {"capture start Mic USB", "capture stop Mic USB", "capture start Mic USB",
            "output open Radio TX"}));
    EXPECT_EQ(main().receiveCapture.deviceName(), "Radio RX");
    EXPECT_EQ(main().monitorOutput.deviceName(), "Speakers");
    EXPECT_EQ(main().micLevelText->text(), "-000");
    EXPECT_EQ(main().messageLevelText->text(), "-000");
}

TEST_F(Startup, ComponentsStartInTheirInitialState)
{
    startWith("");
    EXPECT_TRUE(main().rtsRadio->isChecked());
    EXPECT_FALSE(main().dtrRadio->isChecked());
    for (QWidget* repeatControl :
        {static_cast<QWidget*>(main().repeatCheck), static_cast<QWidget*>(main().loopRadios[0]),
            static_cast<QWidget*>(main().loopRadios[1]),
            static_cast<QWidget*>(main().loopRadios[2]), static_cast<QWidget*>(main().secondsLabel),
            static_cast<QWidget*>(main().countdownLabel),
            static_cast<QWidget*>(main().secondsEdit)})
        EXPECT_FALSE(repeatControl->isEnabled()) << repeatControl->metaObject()->className();
    EXPECT_TRUE(main().loopRadios[0]->isChecked());
    for (QCheckBox* mode : {main().latchCheck, main().keyboardCheck, main().playOnlyCheck,
             main().voxCheck, main().tuneCheck, main().micMuteCheck, main().noiseClearCheck,
             main().monitorCheck, main().repeatCheck})
        EXPECT_FALSE(mode->isChecked()) << mode->text().toStdString();
    for (platform::Lamp* lamp :
        {main().txLamp, main().cwLamp, main().rogerBeepLamp, main().voxLamp})
        EXPECT_FALSE(lamp->isLit());
    for (QSlider* slider : {main().voxSlider, main().micGainSlider, main().messageGainSlider})
        EXPECT_EQ(slider->value(), 20);
    EXPECT_TRUE(main().spanishAction->isChecked());
    EXPECT_TRUE(main().normalWindowAction->isChecked());
    EXPECT_FALSE(main().cueBeepsMenu->menuAction()->isVisible());
    EXPECT_FALSE(main().cueBeepsOffAction->isEnabled());
    EXPECT_EQ(main().centralWidget()->size(), QSize(752, 196));
    EXPECT_EQ(main().meterTimer->interval(), 300);
    EXPECT_TRUE(main().deferredStartTimer->isEnabled()) << "armed once every window exists";
}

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
    EXPECT_EQ(main().voxReleaseTimer->interval(), c.voxDelay);
    EXPECT_EQ(main().voxSlider->value(), c.sliders[0]);
    EXPECT_EQ(main().micGainSlider->value(), c.sliders[1]);
    EXPECT_EQ(main().messageGainSlider->value(), c.sliders[2]);
    EXPECT_EQ(main().rogerBeepLamp->isLit(), c.rogerBeep);
    EXPECT_EQ(main().rogerBeepAction->isChecked(), c.rogerBeep);
    EXPECT_EQ(main().noiseClearCheck->isChecked(), c.noiseRadioFixed[0]);
    EXPECT_EQ(main().monitorCheck->isChecked(), c.noiseRadioFixed[1]);
    EXPECT_EQ(main().latchCheck->isChecked(), c.noiseRadioFixed[2]);
    EXPECT_EQ(main().rtsRadio->isChecked(), c.rts);
    EXPECT_EQ(main().dtrRadio->isChecked(), !c.rts);
}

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
    main().noiseClearCheck->setChecked(false);
    main().micGainSlider->setValue(11);
    tray.press(Qt::LeftButton); // hides the window
    tray.doubleClick(Qt::LeftButton);
    EXPECT_TRUE(main().noiseClearCheck->isChecked());
    EXPECT_EQ(main().micGainSlider->value(), 2);
}

// Stored values reach the audio chain through the controls' handlers; unchanged values run none.
TEST_F(Startup, StoredValuesRunTheirHandlersOnlyWhenTheyChangeAControl)
{
    startWith("Mic=5\r\nNoise=1\r\n");
    EXPECT_TRUE(main().micLowPass.isEnabled());
    EXPECT_EQ(main().micAmplifier.coefficient(), 16.0);
    main().micAmplifier.setCoefficient(1.0);
    main().micLowPass.setEnabled(false);
    tray.press(Qt::LeftButton); // hides the window
    tray.doubleClick(Qt::LeftButton); // the show step again, with the same values
    EXPECT_EQ(main().micAmplifier.coefficient(), 1.0) << "an equal position runs no handler";
    EXPECT_FALSE(main().micLowPass.isEnabled()) << "an equal state runs no handler";
}

TEST_F(Startup, MissingIconEndsStartUpWithOneBoxAndNoWindow)
{
    installIconFiles();
    QFile::remove(workDir() + "/IconoGeneral.ico");
    startStation();
    EXPECT_FALSE(windows);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(log.take(),
        QStringList {
            "box Error: Cannot open file \"" + workDir() + "/IconoGeneral.ico\". File not found"});
}

class CloseQuestion : public Startup { };

const QByteArray untouchedSettings
    = "\r\nNoise=0\r\nCruze=0\r\nPTT=0\r\nPortOp=RTS\r\nVox=20\r\nMic=20"
      "\r\nMsg=20\r\nRBeep=0\r\n";

TEST_F(CloseQuestion, CancelWritesTheFileAndRunsOn)
{
    installIconFiles();
    startStation();
    log.clear();
    boxes.answerNext(platform::ButtonCancel);
    EXPECT_FALSE(main().close());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(log.take(), QStringList {"box Confirmation: ¿Seguro que deseas salir?"});
    EXPECT_EQ(readFile("Config.cfg"), untouchedSettings);
}

TEST_F(CloseQuestion, OkWritesClosesThePortsAndUnregistersTheHotKeys)
{
    startWith("Ingles=1\r\n; mine\r\n");
    main().englishAction->setChecked(true);
    main().closeAction->trigger();
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(log.take(),
        (QStringList {"box Confirmation: Are you sure close the program?",
            "hotkey unregister 49152", "hotkey unregister 49153", "hotkey unregister 49154",
            "hotkey unregister 49155", "hotkey unregister 49156"}));
    EXPECT_EQ(readFile("Config.cfg"),
        "Ingles=1\r\n; mine\r\nNoise=0\r\nCruze=0\r\nPTT=0\r\nPortOp=RTS\r\nVox=20\r\nMic=20"
        "\r\nMsg=20\r\nRBeep=0\r\n");
}

TEST_F(CloseQuestion, UnwritableFileReportsAndKeepsRunning)
{
    startWith("Vox=3\r\n");
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner);
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
    {
        WithoutRootFileAccess asOperator;
        EXPECT_FALSE(main().close());
    }
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList events = log.take();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0], "box Confirmation: ¿Seguro que deseas salir?");
    EXPECT_TRUE(
        events[1].startsWith("box Error: Cannot create file \"" + workDir() + "/Config.cfg\"."))
        << events[1].toStdString();
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(readFile("Config.cfg"), "Vox=3\r\n");
}

} // namespace

namespace {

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
    clock.advance(799);
    EXPECT_EQ(log.take(), QStringList());
    clock.advance(1);
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(station().messageButtons[0]->text(), c.english ? "Message One" : "Mensaje Uno");
    clock.advance(8000);
    EXPECT_EQ(log.take(), QStringList()) << "it acts once, or never";
}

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
    externalPttDialog->switchPort->setPort("ttyUSB1");
    externalPttDialog->switchPort->open();
    station().keyTransmitter(MainWindow::KeyingOpen::Plain);
    log.clear();
    station().close();
    const QStringList events = log.take();
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.mid(0, 3),
        (QStringList {
            "box Confirmation: ¿Seguro que deseas salir?", "close ttyUSB1", "close ttyUSB0"}));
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
    startWith("Port=ttyUSB3\r\n");
    platform::PortChooser& chooser = *station().keyingPortChooser;
    if (c.plugged) {
        serial.setPorts({"ttyUSB0", "ttyUSB3"});
        chooser.showPopup();
        chooser.hidePopup();
    }
    if (c.operatorPick) {
        const int other = chooser.findText("ttyUSB0");
        chooser.setCurrentIndex(other);
        emit chooser.activated(other);
    }
    EXPECT_EQ(chooser.currentText(), c.port);
    EXPECT_EQ(station().keyingPort->port(), c.keying);
    station().close();
    EXPECT_TRUE(readFile("Config.cfg").startsWith(c.written)) << readFile("Config.cfg").data();
}

INSTANTIATE_TEST_SUITE_P(Table, AbsentAdapter,
    ::testing::Values(
        AbsentAdapterCase {"NeverPlugged", false, false, "", "COM1", "Port=ttyUSB3\r\n"},
        AbsentAdapterCase {"PluggedLater", true, false, "ttyUSB3", "ttyUSB3", "Port=ttyUSB3\r\n"},
        AbsentAdapterCase {
            "OperatorPicked", false, true, "ttyUSB0", "ttyUSB0", "Port=ttyUSB0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shutdown, WorkedExampleWritesTheUntouchedSettings)
{
    serial.setPorts({"COM1"});
    installIconFiles();
    startStation();
    station().close();
    EXPECT_EQ(readFile("Config.cfg"),
        "\r\nNoise=0\r\nCruze=0\r\nPTT=0\r\nPortOp=RTS\r\nPort=COM1\r\n"
        "Vox=20\r\nMic=20\r\nMsg=20\r\nRBeep=0\r\n");
}

} // namespace

namespace {

class SettingsFile : public StationFixture {
protected:
    void SetUp() override { installIconFiles(); }
    void closeWithOk()
    {
        startStation();
        ASSERT_TRUE(windows);
        log.clear();
        station().close();
        EXPECT_FALSE(station().isVisible()) << "the close goes ahead";
    }
};

TEST_F(SettingsFile, UnreadableIsReportedAtStartAndNeverOverwritten)
{
    writeFile("Config.cfg", "Ingles=1\r\nAudioIn=Mic USB\r\nPTTex=1\r\n");
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::Permissions());
    {
        WithoutRootFileAccess asOperator;
        startStation();
        ASSERT_TRUE(windows);
        EXPECT_TRUE(log.take().contains(
            "box Error: Cannot open file \"" + workDir() + "/Config.cfg\". Permission denied"));
        station().close();
    }
    EXPECT_FALSE(station().isVisible());
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile("Config.cfg"), "Ingles=1\r\nAudioIn=Mic USB\r\nPTTex=1\r\n");
}

TEST_F(SettingsFile, ReadOnlyFolderIsWrittenInPlace)
{
    writeFile("Config.cfg", "Vox=3\r\n");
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
    writeFile("Config.cfg", QByteArray(stored).replace(c.storedLine, c.badLine));
    closeWithOk();
    EXPECT_EQ(readFile("Config.cfg"), QByteArray(stored).replace(c.storedLine, c.written));
}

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
    station().latchCheck->setChecked(true);
    QTest::mouseClick(station().pttButton, Qt::LeftButton);
    station().micGainSlider->setValue(4);
    ASSERT_TRUE(station().keyingPort->connected());
    log.clear();
    station().closeWithoutQuestion();
    const QStringList events = log.take();
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), "close ttyUSB0");
    EXPECT_FALSE(events.join('\n').contains("box")) << events.join('\n').toStdString();
    EXPECT_TRUE(events.contains("hotkey unregister 49152"));
    EXPECT_FALSE(station().isVisible());
    EXPECT_TRUE(readFile("Config.cfg").contains("\r\nPTT=1\r\n"));
    EXPECT_TRUE(readFile("Config.cfg").contains("\r\nMic=4\r\n"));
}

TEST_F(Termination, AnUnwritableFileDoesNotHoldTheClose)
{
    startOnPort(false);
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner);
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
    {
        WithoutRootFileAccess asOperator;
        station().closeWithoutQuestion();
    }
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(station().isVisible());
    EXPECT_FALSE(log.take().join('\n').contains("box"));
}

} // namespace
