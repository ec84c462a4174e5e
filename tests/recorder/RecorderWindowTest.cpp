/*
 * Drives the recorder window through the station fixture. Each test opens the recorder from the
 * main window's action and queues answers for the file dialogs and message boxes before the clicks
 * that show them. It then clicks the recorder's buttons, feeds or drains simulated audio and
 * advances a simulated clock. Finally it checks the shared log of port, tone, box and device
 * events, the widgets' states and the files written. The Recorder fixture holds the shared
 * helpers, and its log filters take the log, so each check sees only events since the last take or
 * clear. Parameterized tables cover the window's states, overwrite questions, message texts and
 * gain positions.
 */
#include "recorder/RecorderWindow.h"
#include "FileSizeLimit.h"
#include "Signals.h"
#include "StationFixture.h"
#include "WithoutRootFileAccess.h"
#include "console/MainWindow.h"
#include "platform/audio/AudioFileDecoder.h"
#include "platform/audio/DeviceCombo.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/serial/Lamp.h"
#include "platform/ui/LevelBar.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// The expected texts must match exactly, leading spaces included. The two English texts differ
// only in padding: 32 spaces when no file was named, 31 when the named file could not be read.
const QString spanishNoFile
    = QString(17, ' ') + QStringLiteral("---- No se encuentra el archivo de audio ----");
const QString englishNoFile = QString(32, ' ') + QStringLiteral("---- Do not open audio file ----");
const QString englishFailure
    = QString(31, ' ') + QStringLiteral("---- Do not open audio file ----");

class Recorder : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true); // the roger beep is on: the recorder's releases must not sound it
        // The recorder is opened before the log is cleared, so every test starts with a log
        // holding only its own events.
        ui().recorderAction->trigger();
        log.clear();
    }

    RecorderWindow& recorder() { return windows->recorder(); }
    // Resolves a bare name inside the fixture's work folder, so "voice.wav" becomes the same full
    // path for the dialog answer and for later file checks.
    QString path(const QString& name) const { return QDir(workDir()).filePath(name); }

    // The first "REC", answering the save dialog with a name (empty: Cancel).
    void chooseName(const QString& name)
    {
        // The answer is queued before the click because the first REC click opens the save dialog,
        // which consumes the next queued answer.
        if (name.isEmpty())
            fileDialogs.cancelNext();
        else
            fileDialogs.chooseNext(path(name));
        recorder().recordButton->click();
    }
    // Takes two REC clicks: the first, inside chooseName, only names the file, and the second
    // starts recording. The samples go in through the "Default" capture device before STOP closes
    // the file.
    void record(const QString& name, const std::vector<platform::Sample>& samples)
    {
        chooseName(name);
        recorder().recordButton->click();
        audio.feed("Default", samples);
        recorder().stopButton->click();
    }
    // Runs the clock until the playback has ended.
    void playToTheEnd()
    {
        // Steps at most 100 times 100 ms, ten simulated seconds, and stops as soon as PLAY is
        // enabled again, which the state table treats as the end of playback or transmission.
        for (int i = 0; i < 100 && !recorder().playButton->isEnabled(); ++i)
            clock.advance(100);
    }
    // The events of the keying port and the tones.
    QStringList keyingEvents()
    {
        QStringList events;
        // log.take empties the log, so a second call returns only later events. Only the main port
        // ttyUSB0, the RTS and DTR lines and tones are kept.
        for (const QString& event : log.take()) {
            if (event.contains("ttyUSB0") || event.startsWith("RTS") || event.startsWith("DTR")
                || event.startsWith("tone"))
                events << event;
        }
        return events;
    }
    bool keyed() { return station().keyingLine().isKeyed(); }
    std::size_t framesInFile(const QString& name)
    {
        platform::AudioFileDecoder decoder(path(name));
        // Decodes blocks of up to 44100 frames until an empty block comes back, then returns the
        // decoder's own frame count.
        while (!decoder.decode(44100).empty()) { }
        return std::size_t(decoder.framesDecoded());
    }
    QString shownBoxes()
    {
        QStringList shown;
        // The box events are joined with '|' so a test compares the whole sequence as one string.
        // An empty result means no box was shown.
        for (const QString& event : log.take()) {
            if (event.startsWith("box"))
                shown << event;
        }
        return shown.join('|');
    }
};

// What the window shows after a sequence of steps. The defaulted == compares all five fields, so
// one differing flag fails the row.
struct State {
    bool recordingShown;
    bool recordEnabled;
    bool playEnabled;
    bool nameAccepted;
    bool keyed;
    bool operator==(const State&) const = default;
};

// Gives gtest a readable failure message: for example, {true, false, false, true, false} prints
// "RECORDING name".
void PrintTo(const State& s, std::ostream* os)
{
    *os << (s.recordingShown ? "RECORDING" : "NO RECORDING") << (s.recordEnabled ? " REC" : "")
        << (s.playEnabled ? " PLAY" : "") << (s.nameAccepted ? " name" : "")
        << (s.keyed ? " keyed" : "");
}

// One table row: name becomes the test's suffix, and steps is a space-separated list of words run
// in order by StateTable::run.
struct StateCase {
    const char* name;
    const char* steps;
    State expected;
};

class StateTable : public Recorder, public ::testing::WithParamInterface<StateCase> {
protected:
    void run(const QString& step)
    {
        // Each word is one user action; "voice" feeds 22050 samples of a 440 Hz sine at amplitude
        // 8000. An unknown word fails the test rather than being skipped.
        if (step == "name")
            chooseName("message.wav");
        else if (step == "rec")
            recorder().recordButton->click();
        else if (step == "voice")
            audio.feed("Default", testsignal::sine(440, 8000, 22050));
        else if (step == "stop")
            recorder().stopButton->click();
        else if (step == "play")
            recorder().playButton->click();
        else if (step == "tx")
            recorder().txButton->click();
        else if (step == "end")
            playToTheEnd();
        else if (step == "close")
            recorder().close();
        else if (step == "show")
            ui().recorderAction->trigger();
        else
            FAIL() << "unknown step " << step.toStdString();
    }
};

TEST_P(StateTable, ShowsWhatTheRecorderDoes)
{
    // SkipEmptyParts makes an empty steps string run nothing, so the "Shown" row checks the window
    // right after it opens.
    for (const QString& step : QString(GetParam().steps).split(' ', Qt::SkipEmptyParts))
        run(step);
    const State state {!recorder().recordingLabel->isHidden(), recorder().recordButton->isEnabled(),
        recorder().playButton->isEnabled(), recorder().recordingFileChosen, keyed()};
    EXPECT_EQ(state, GetParam().expected);
    // In every row the two labels must be opposites, and TX must stay enabled.
    EXPECT_EQ(recorder().recordingLabel->isHidden(), !recorder().notRecordingLabel->isHidden());
    EXPECT_TRUE(recorder().txButton->isEnabled());
}

// Fields in order are recordingShown, recordEnabled, playEnabled, nameAccepted and keyed. The
// playing and transmitting states differ only in keyed.
constexpr State idle {false, true, true, false, false};
constexpr State named {false, true, true, true, false};
constexpr State recording {true, false, false, true, false};
constexpr State playing {false, false, false, false, false};
constexpr State transmitting {false, false, false, false, true};

// For example, "TxEndsTheRecordingFirst" presses TX while recording and expects transmitting, and
// "ShowingForgetsTheName" expects the name dropped after close and show.
INSTANTIATE_TEST_SUITE_P(Recorder, StateTable,
    ::testing::Values(StateCase {"Shown", "", idle}, StateCase {"NameAccepted", "name", named},
        StateCase {"Recording", "name rec", recording},
        StateCase {"Stopped", "name rec voice stop", idle},
        StateCase {"ClosedWhileRecording", "name rec voice close show", idle},
        StateCase {"ShowingForgetsTheName", "name close show", idle},
        StateCase {"StopForgetsTheName", "name stop", idle},
        StateCase {"Playing", "name rec voice stop play", playing},
        StateCase {"PlayedToTheEnd", "name rec voice stop play end", idle},
        StateCase {"PlayStopped", "name rec voice stop play stop", idle},
        StateCase {"Transmitting", "name rec voice stop tx", transmitting},
        StateCase {"TransmittedToTheEnd", "name rec voice stop tx end", idle},
        StateCase {"ClosedWhileTransmitting", "name rec voice stop tx close show", idle},
        StateCase {"TxEndsTheRecordingFirst", "name rec voice tx", transmitting},
        StateCase {"TxTwiceStaysKeyed", "name rec voice stop tx tx", transmitting}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recorder, RecordsExactlyWhatTheAmplifierGives)
{
    // The slider counts down. The display shows 20 minus the position, and the coefficient is that
    // number plus one, so 19 shows 1 and multiplies by 2, as the Gain table confirms.
    recorder().gainSlider->setValue(19); // a gain of 2
    // Amplitude 20000 doubled is 40000, above 32767, so every peak has to clip.
    const auto voice = testsignal::sine(440, 20000, 44100);
    record("voice.wav", voice);

    platform::AudioFileDecoder decoder(path("voice.wav"));
    std::vector<qint16> decoded;
    // The loop assigns each block and then tests it for emptiness, appending until the decoder
    // runs dry.
    for (std::vector<qint16> block; !(block = decoder.decode(4096)).empty();)
        decoded.insert(decoded.end(), block.begin(), block.end());
    // The file must hold exactly one sample for each sample fed, no more and no fewer.
    ASSERT_EQ(decoded.size(), voice.size());
    EXPECT_EQ(decoded[100], platform::saturate(2.0 * voice[100])); // saturates, never wraps
    EXPECT_EQ(*std::max_element(decoded.begin(), decoded.end()), 32767);
}

TEST_F(Recorder, TxKeysTheMainLineAndTheEndOfFileReleasesItWithoutRogerBeep)
{
    record("message.wav", testsignal::sine(440, 8000, 22050));
    audio.play("Default", 8192); // what the microphone left in the radio output
    // Cleared after draining, so the TX checks see only events caused by the click.
    log.clear();

    recorder().txButton->click();
    EXPECT_EQ(keyingEvents(), (QStringList {"open ttyUSB0", "RTS on"}));
    clock.advance(100);
    // A sine of amplitude 8000 has an RMS of 8000/√2, about 5657. A tolerance of 100 shows the
    // recorded message reaches the radio output at its recorded level.
    EXPECT_NEAR(testsignal::rms(audio.play("Default", 1000)), 8000 / std::numbers::sqrt2, 100);
    playToTheEnd();
    // Only the port close appears, with no tone event, even though SetUp turned the roger beep on.
    EXPECT_EQ(keyingEvents(), (QStringList {"close ttyUSB0"}));
    EXPECT_FALSE(ui().txLamp->isLit());
}

TEST_F(Recorder, TxWithTheMainWindowMinimizedShowsTheBalloon)
{
    record("message.wav", testsignal::sine(440, 8000, 4410));
    window().showMinimized();
    QCoreApplication::processEvents();
    log.clear();
    recorder().txButton->click();
    EXPECT_TRUE(log.take().contains("balloon Vexolan: En emisión(TX).\nBroadcasting(TX)."));
}

TEST_F(Recorder, TxKeysDtrWhenTheMainWindowKeysDtr)
{
    record("message.wav", testsignal::sine(440, 8000, 4410));
    // Choosing DTR in the main window also changes the line the recorder keys, as the expected
    // "DTR on" shows.
    ui().dtrRadio->setChecked(true);
    log.clear();
    recorder().txButton->click();
    EXPECT_EQ(keyingEvents(), (QStringList {"open ttyUSB0", "DTR on"}));
}

TEST_F(Recorder, PlayEndsWithTheKeyingPortClosedWhoeverKeyedIt)
{
    record("message.wav", testsignal::sine(440, 8000, 4410));
    station().keyingLine().key(); // another trigger keys
    ASSERT_TRUE(keyed());
    recorder().playButton->click();
    playToTheEnd();
    EXPECT_FALSE(keyed());
    // The release at the end of play must not sound the roger beep tone either.
    EXPECT_FALSE(keyingEvents().contains("tone 1000 350"));
}

// One row: the answer queued for the question box, the language, the expected box text, whether
// old.wav survives, and the expected recordingFileChosen flag.
struct OverwriteCase {
    const char* name;
    platform::DialogButton answer;
    bool english;
    const char* box;
    bool fileKept;
    bool nameAccepted;
};

class Overwrite : public Recorder, public ::testing::WithParamInterface<OverwriteCase> { };

TEST_P(Overwrite, AsksAndDeletesTheFileAtOnceOnYes)
{
    const OverwriteCase& c = GetParam();
    station().language().setCurrent(c.english ? Language::English : Language::Spanish);
    // The content does not matter; only the file's existence makes the recorder ask.
    writeFile("old.wav", "not a recording");
    boxes.answerNext(c.answer);
    chooseName("old.wav");
    EXPECT_EQ(shownBoxes(), QString::fromUtf8(c.box));
    // On Yes the old file is already gone right after the answer, before any recording starts.
    EXPECT_EQ(QFile::exists(path("old.wav")), c.fileKept);
    EXPECT_EQ(recorder().recordingFileChosen, c.nameAccepted);
    // The dialog keeps the chosen path even when No refuses the name.
    EXPECT_EQ(recorder().recordingFileDialog.fileName, path("old.wav"));
}

INSTANTIATE_TEST_SUITE_P(Recorder, Overwrite,
    ::testing::Values(
        OverwriteCase {"Yes", platform::ButtonYes, false,
            "box Confirmation ¡¡Advertencia!!: El archivo ya existe.\n¿Deseas reemplazarlo?", false,
            true},
        OverwriteCase {"No", platform::ButtonNo, false,
            "box Confirmation ¡¡Advertencia!!: El archivo ya existe.\n¿Deseas reemplazarlo?", true,
            false},
        OverwriteCase {"English", platform::ButtonYes, true,
            "box Confirmation ¡¡Warning!!: The file already exists.\n¿Overwrite?", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recorder, ANameWithoutExtensionGetsWav)
{
    chooseName("message");
    EXPECT_EQ(recorder().recordingFileDialog.fileName, path("message.wav"));
}

struct TextCase {
    const char* name;
    bool english;
    const char* button; // "play" or "tx"
    const char* file; // "" none chosen; else written with these bytes
    QString text;
};

class MessageTexts : public Recorder, public ::testing::WithParamInterface<TextCase> { };

TEST_P(MessageTexts, TellTheOperatorAndLeaveTheLineReleased)
{
    const TextCase& c = GetParam();
    station().language().setCurrent(c.english ? Language::English : Language::Spanish);
    // A non-empty name gets a file whose bytes are not audio, so decoding fails. An empty name
    // cancels the dialog, leaving nothing named.
    if (*c.file) {
        writeFile(c.file, "not audio");
        chooseName(c.file);
    } else {
        chooseName("");
    }
    log.clear();
    (QString(c.button) == "tx" ? recorder().txButton : recorder().playButton)->click();
    EXPECT_EQ(shownBoxes(), "box Vexolan: " + c.text);
    EXPECT_FALSE(keyed());
    // PLAY stays enabled after the failed start, so the operator can try again.
    EXPECT_TRUE(recorder().playButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Recorder, MessageTexts,
    ::testing::Values(TextCase {"SpanishNoName", false, "play", "", spanishNoFile},
        TextCase {"EnglishNoNamePlay", true, "play", "", englishNoFile},
        TextCase {"EnglishNoNameTx", true, "tx", "", englishNoFile},
        TextCase {"SpanishUnreadableTx", false, "tx", "bad.wav", spanishNoFile},
        TextCase {"EnglishUnreadablePlay", true, "play", "bad.wav", englishFailure},
        TextCase {"EnglishUnreadableTx", true, "tx", "bad.wav", englishFailure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recorder, AFolderThatCannotBeWrittenIsAnErrorAndTheRecorderStaysIdle)
{
    ASSERT_TRUE(QDir(workDir()).mkdir("locked"));
    // The owner may list and enter the folder but not create files in it.
    ASSERT_TRUE(QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    chooseName("locked/message.wav");
    // The guard is created only after the name is chosen, so only the REC click that opens the
    // file runs under it.
    WithoutRootFileAccess asOperator;
    recorder().recordButton->click();
    EXPECT_TRUE(shownBoxes().startsWith("box Error: Cannot write the recording"));
    EXPECT_TRUE(recorder().recordingLabel->isHidden());
    EXPECT_FALSE(recorder().notRecordingLabel->isHidden());
    EXPECT_TRUE(recorder().recordButton->isEnabled());
    // After the failure the writer is left disabled, so no later audio reaches it.
    EXPECT_FALSE(recorder().wavWriter.isEnabled());
}

TEST_F(Recorder, AFullDiskEndsTheRecordingWithACompleteFileAndSaysSo)
{
    chooseName("message.wav");
    // The size limit is chosen so the file ends with exactly the 10000 frames checked at the end,
    // although 30000 are fed.
    const FileSizeLimit disk(46 + 10000 * 4);
    QSignalSpy failed(&recorder().wavWriter, &platform::WavWriter::failed);
    recorder().recordButton->click();
    audio.feed("Default", testsignal::sine(440, 8000, 30000));
    // Waits for the writer's failed signal, with the timeout scaled by the slowdown factor for
    // sanitizer builds.
    ASSERT_TRUE(failed.wait(5000 * platform::sanitizerSlowdown));

    EXPECT_TRUE(shownBoxes().startsWith("box Error: Cannot write the recording"));
    EXPECT_TRUE(recorder().recordingLabel->isHidden());
    EXPECT_TRUE(recorder().recordButton->isEnabled());
    EXPECT_EQ(framesInFile("message.wav"), 10000u);
}

TEST_F(Recorder, ALostInputDeviceEndsTheRecordingWithACompleteFile)
{
    chooseName("message.wav");
    recorder().recordButton->click();
    audio.feed("Default", testsignal::sine(440, 8000, 4410));
    // Dropping the streams loses the input device mid-recording. The 500 ms that follow give the
    // recorder time to react through the simulated clock.
    audio.dropStreams();
    clock.advance(500);

    // No language is set in this test, and the expected text is the Spanish one.
    EXPECT_TRUE(shownBoxes().startsWith("box Error: Se ha perdido el dispositivo de entrada."));
    EXPECT_TRUE(recorder().recordingLabel->isHidden());
    // All 4410 frames fed before the loss are in the file.
    EXPECT_EQ(framesInFile("message.wav"), 4410u);
}

// One row: the slider position, the text the gain display must show, and the amplifier's expected
// coefficient.
struct GainCase {
    int position;
    const char* shown;
    double coefficient;
};

class Gain : public Recorder, public ::testing::WithParamInterface<GainCase> { };

TEST_P(Gain, FollowsTheSlider)
{
    // Moving to 10 first makes every row a real change, since QSlider emits valueChanged only when
    // the value differs.
    recorder().gainSlider->setValue(10);
    recorder().gainSlider->setValue(GetParam().position);
    clock.advance(500);
    EXPECT_EQ(recorder().gainDisplay->text(), GetParam().shown);
    EXPECT_EQ(recorder().amplifier.coefficient(), GetParam().coefficient);
}

// For example, position 5 shows "15" with coefficient 16, and position 0 shows "20" with
// coefficient 21.
INSTANTIATE_TEST_SUITE_P(Recorder, Gain,
    ::testing::Values(GainCase {20, "0", 1.0}, GainCase {0, "20", 21.0}, GainCase {5, "15", 16.0}));

TEST_F(Recorder, LeavingADeviceComboRestartsTheCaptureAndOutputOnBothCombos)
{
    audio.setCaptureDevices({"Built-in Microphone", "USB Audio"});
    // Focus changes only take effect in the active window, so the test waits for the recorder to
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&recorder()));
    recorder().inputDeviceCombo->setFocus(Qt::MouseFocusReason);
    recorder().inputDeviceCombo->setCurrentIndex(1);
    log.clear();
    // Moving focus off the combo applies the choice. The capture restarts on USB Audio, and the
    // output closes and reopens on Default.
    recorder().okButton->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(log.take(),
        (QStringList {"capture stop Default", "capture start USB Audio", "output close Default",
            "output open Default"}));
}

TEST_F(Recorder, ClosingStopsTheCaptureAndRestartsTheRadioReceiveWhenRadioOn)
{
    ui().monitorCheck->setChecked(true);
    audio.dropStreams(); // the receive capture no longer runs
    ASSERT_FALSE(station().audio().receiveCapture().isRunning());
    log.clear();
    recorder().close();
    EXPECT_TRUE(recorder().isHidden());
    EXPECT_FALSE(recorder().capture.isRunning());
    // Closing restarts the receive capture because the monitor check is on.
    EXPECT_TRUE(station().audio().receiveCapture().isRunning());
}

} // namespace
