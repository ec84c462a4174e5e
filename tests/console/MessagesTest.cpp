/*
 * Drives the console's three message slots through their menu items and buttons against the fake
 * station. It covers loading files, how file names become captions and tooltips, cancelled
 * dialogs, starting a message under each keying mode, and stopping, ending, failing and
 * interrupting a message. The fake log names audio routing ("radio <- message", "radio <- mic"),
 * serial port steps, tones, capture and message boxes, and each test checks the order of those
 * entries. SetUp starts every test through startOnPort(true), and load clears the log, so a later
 * take shows only what the next action caused.
 */
#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/LevelBar.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The three tones logged before the port closes at the end of a keyed message or transmission.
const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

class Messages : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    MessageDeck& deck() { return station().messages(); }

    // Loads a file into a slot through its menu item, as the operator does.
    void load(int index, const QString& file)
    {
        fileDialogs.chooseNext(file);
        ui().loadMessageActions[index]->trigger();
        log.clear();
    }
    // Makes a one-second 44.1 kHz stereo 16-bit PCM WAV, short enough to play to its end within
    // playToTheEnd's limit.
    QString oneSecondTone() { return TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"); }
    bool radioOnMicrophone()
    {
        // The radio is on the microphone when the radio output takes its input from the end of the
        // microphone chain, not the message chain.
        return station().audio().radioOutput().input() == station().audio().microphoneChainEnd();
    }
    void playToTheEnd()
    {
        // Steps the fake clock 100 ms at a time, for at most 40 steps or 4 s, and stops as soon as
        // the deck reports the message over.
        for (int i = 0; i < 40 && deck().isPlaying(); ++i)
            clock.advance(100);
    }
};

// name labels the case, path is the file loaded, and caption and hint are the button text and
// tooltip expected.
struct NameCase {
    const char* name;
    const char* path;
    const char* caption;
    const char* hint;
};

class ShortName : public Messages, public ::testing::WithParamInterface<NameCase> { };

TEST_P(ShortName, CaptionUpToTwelveCharactersHintAlways)
{
    const NameCase& c = GetParam();
    load(0, QString::fromUtf8(c.path));
    EXPECT_EQ(ui().messageButtons[0]->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(ui().messageButtons[0]->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_FALSE(deck().isMissing(0));
    EXPECT_TRUE(deck().isLoaded(0));
}

// The cases fit a rule: drop the last four characters, so "cq_general.mp3" gives "cq_general" and
// "song.flac" gives "song.". A stem of up to twelve characters becomes the caption, while
// "aviso_urgente", at thirteen, falls back to "Mensaje Uno" and stays in the tooltip. "&" is
// doubled so Qt shows it rather than making a shortcut, and markup in the hint is escaped inside a
// pre-formatted paragraph.
INSTANTIATE_TEST_SUITE_P(Table, ShortName,
    ::testing::Values(NameCase {"Short", "/radio/cq_general.mp3", "cq_general", "cq_general"},
        NameCase {"Long", "/radio/llamada_de_prueba.wav", "Mensaje Uno", "llamada_de_prueba"},
        NameCase {"Thirteen", "/radio/aviso_urgente.wav", "Mensaje Uno", "aviso_urgente"},
        NameCase {"Twelve", "/radio/abcdefghijkl.wma", "abcdefghijkl", "abcdefghijkl"},
        NameCase {"FourLetterExtension", "/radio/song.flac", "song.", "song."},
        NameCase {"TwoLettersNoExtension", "/radio/ab", "", ""},
        NameCase {"AmpersandIsPlain", "/radio/a&b.mp3", "a&&b", "a&b"},
        NameCase {"MarkupIsPlain", "/radio/<i>x<i>.mp3", "<i>x<i>",
            "<p style='white-space:pre'>&lt;i&gt;x&lt;i&gt;</p>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, LoadingEnablesTheRepeatControlsOutsideCwMode)
{
    // While CW mode is on, loading a file leaves the repeat check disabled.
    station().cw().setOn(true); // the mode alone, without its menu item
    load(1, "/radio/cq_general.mp3");
    EXPECT_FALSE(ui().repeatCheck->isEnabled());
    station().cw().setOn(false);
    load(2, "/radio/cq_general.mp3");
    // With CW off, a load enables all four repeat controls.
    for (QWidget* control :
        {static_cast<QWidget*>(ui().repeatCheck), static_cast<QWidget*>(ui().secondsLabel),
            static_cast<QWidget*>(ui().countdownLabel), static_cast<QWidget*>(ui().secondsEdit)})
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(Messages, CancelOnAnEmptySlotRestoresTheMicrophoneOnly)
{
    // With the microphone muted, a cancel logs only the dialog and restarts no capture.
    ui().micMuteCheck->setChecked(true);
    log.clear();
    fileDialogs.cancelNext();
    ui().loadMessageActions[0]->trigger();
    EXPECT_EQ(log.take(), QStringList {"open dialog Seleccionar Mensaje Uno"});
    // Unmuted, with the microphone at rest, as between two messages of a loop.
    ui().micMuteCheck->setChecked(false);
    // Stops capture, so the next cancel has something to restore.
    station().audio().stopMicrophone();
    log.clear();
    fileDialogs.cancelNext();
    ui().loadMessageActions[0]->trigger();
    // Now the cancel restarts capture on the default device and still loads nothing.
    EXPECT_EQ(
        log.take(), (QStringList {"open dialog Seleccionar Mensaje Uno", "capture start Default"}));
    EXPECT_TRUE(deck().isMissing(0));
    EXPECT_EQ(ui().messageButtons[0]->text(), "Mensaje Uno");
}

TEST_F(Messages, CancelOnALoadedSlotChangesNothing)
{
    load(0, "/radio/cq_general.mp3");
    fileDialogs.cancelNext();
    ui().loadMessageActions[0]->trigger();
    EXPECT_EQ(log.take(), QStringList {"open dialog Seleccionar Mensaje Uno"});
    EXPECT_EQ(ui().messageButtons[0]->text(), "cq_general");
    // The deck keeps the full path, while the caption shows only the stem.
    EXPECT_EQ(deck().fileName(0), "/radio/cq_general.mp3");
}

// message is the slot index, and dtr keys on the DTR line instead of RTS. repeaterOnly checks
// "Solo Rep.", and keyMode turns keyboard keying on. events are what follows "radio <- message",
// and focusOnButton says whether focus ends on the P.T.T. button or the port chooser.
struct BranchCase {
    const char* name;
    int message;
    bool dtr;
    bool repeaterOnly;
    bool keyMode;
    QStringList events;
    bool focusOnButton;
};

class Branch : public Messages, public ::testing::WithParamInterface<BranchCase> { };

TEST_P(Branch, StartsTheMessageAsTheModesSay)
{
    const BranchCase& c = GetParam();
    load(c.message, oneSecondTone());
    if (c.dtr)
        ui().dtrRadio->setChecked(true);
    ui().playOnlyCheck->setChecked(c.repeaterOnly);
    if (c.keyMode) {
        // Turning key mode on opens the key chooser modally. This handler leaves it unchanged.
        modals.whileOpen([](QDialog&) {});
        ui().keyboardCheck->setChecked(true);
    }
    // Another trigger keyed the transmitter before the message.
    station().keyingLine().key();
    log.clear();
    ui().messageButtons[c.message]->click();
    // Every case first routes the radio to the message. The rest of the log shows which line gets
    // keyed, or in repeater-only mode how the earlier keying is treated.
    EXPECT_EQ(log.take(), QStringList {"radio <- message"} + c.events);
    EXPECT_TRUE(deck().isPlaying());
    EXPECT_FALSE(radioOnMicrophone());
    EXPECT_EQ(window().focusWidget(),
        c.focusOnButton ? static_cast<QWidget*>(ui().pttButton) : ui().keyingPortChooser);
}

// In repeater-only mode, message one releases the line keyed before it, with roger beep and a
// closed port. Message two leaves the line keyed and logs nothing more. With key mode on, focus
// stays on the port chooser.
INSTANTIATE_TEST_SUITE_P(Table, Branch,
    ::testing::Values(BranchCase {"KeyedOnRts", 1, false, false, false, {"RTS on"}, true},
        BranchCase {"KeyedOnDtr", 1, true, false, false, {"DTR on"}, true},
        BranchCase {"RepeaterOnlyMessageOneReleasesFirst", 0, false, true, false,
            rogerBeep + QStringList {"close ttyUSB0"}, false},
        BranchCase {"RepeaterOnlyMessageTwoKeepsItKeyed", 1, false, true, false, {}, false},
        BranchCase {"KeyModeOnDtr", 2, true, false, true, {"DTR on"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, SecondPressStopsTheMessageAndRestartsTheCountdown)
{
    load(0, oneSecondTone());
    load(1, "/radio/other.wav");
    // Repeat is on, so stopping the message starts the countdown to the next repetition.
    ui().repeatCheck->setChecked(true);
    ui().messageButtons[0]->click();
    log.clear();
    clock.advance(300);
    // Pressing a message button while another message plays only stops it: the log shows no
    // routing back to the message for slot two.
    ui().messageButtons[1]->click();
    EXPECT_EQ(log.take(), rogerBeep + QStringList({"close ttyUSB0", "radio <- mic"}));
    EXPECT_FALSE(deck().isPlaying());
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(ui().messageProgressBar->value(), 0);
    EXPECT_TRUE(station().repeatLoop().isCountingDown());
    clock.advance(1000);
    // One second after the stop the label reads "1", counted from the stop rather than from the
    // first start.
    EXPECT_EQ(ui().countdownLabel->text(), "1") << "the count starts over";
}

TEST_F(Messages, EndOfMessageReleasesInOrder)
{
    load(0, oneSecondTone());
    ui().messageButtons[0]->click();
    // A press routes the radio first, then opens the port and raises RTS.
    EXPECT_EQ(log.take(), (QStringList {"radio <- message", "open ttyUSB0", "RTS on"}));
    playToTheEnd();
    // At the end the radio goes back to the microphone before the roger beep and the port closing.
    EXPECT_EQ(log.take(), QStringList {"radio <- mic"} + rogerBeep + QStringList {"close ttyUSB0"});
    EXPECT_FALSE(deck().isPlaying());
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(ui().messageProgressBar->value(), 0);
    // The end must be seen within 400 ms of the file's one-second length.
    EXPECT_NEAR(clock.nowMs(), 1000, 400) << "noticed within a tick of the real end";
}

TEST_F(Messages, MinimizedMessagesSoundCueTones)
{
    load(0, oneSecondTone());
    // While the window is minimized, a 50 ms cue tone comes before keying and two more after the
    // release.
    window().showMinimized();
    ui().messageButtons[0]->click();
    EXPECT_EQ(
        log.take(), (QStringList {"radio <- message", "tone 1000 50", "open ttyUSB0", "RTS on"}));
    playToTheEnd();
    EXPECT_EQ(log.take(),
        QStringList {"radio <- mic"} + rogerBeep
            + QStringList({"close ttyUSB0", "tone 1000 50", "tone 1000 50"}));
}

TEST_F(Messages, EndWithRepeatOnStopsTheMicrophoneUntilTheRelease)
{
    load(0, oneSecondTone());
    ui().repeatCheck->setChecked(true);
    ui().messageButtons[0]->click();
    log.clear();
    playToTheEnd();
    // With repeat on, capture stops before the radio returns to the microphone and restarts only
    // after the port has closed.
    EXPECT_EQ(log.take(),
        QStringList({"capture stop Default", "radio <- mic"}) + rogerBeep
            + QStringList({"close ttyUSB0", "capture start Default"}));
    EXPECT_TRUE(station().repeatLoop().isCountingDown());
}

class HostileFile : public Messages,
                    public ::testing::WithParamInterface<TestMedia::HostileFile> { };

TEST_P(HostileFile, EndsInTheErrorReleasedOnTheMicrophone)
{
    load(0, GetParam().make());
    ui().messageButtons[0]->click();
    const QStringList events = log.take();
    // Exactly six events: five fixed steps, then one error box. The joined log is printed when the
    // count differs.
    ASSERT_EQ(events.size(), 6) << events.join(" | ").toStdString();
    EXPECT_EQ(events.mid(0, 5),
        (QStringList {
            "radio <- message", "open ttyUSB0", "RTS on", "close ttyUSB0", "radio <- mic"}));
    EXPECT_TRUE(events[5].startsWith("box Error: ")) << events[5].toStdString();
    EXPECT_FALSE(deck().isPlaying());
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(ui().txLamp->isLit());
    // Five more seconds pass with nothing logged, so no retry or late keying follows the error.
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList()) << "nothing keyed afterwards";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile, ::testing::ValuesIn(TestMedia::hostileFiles()),
    [](const auto& info) { return std::string(info.param.name); });

// A release of a latched transmission, whoever makes it, ends the latch: the next press keys.
TEST_F(Messages, AFailingFileReleasesALatchedTransmissionAndItsLatch)
{
    // The first hostile file. P.T.T. Fijo is set so that the click below latches the line.
    load(0, TestMedia::hostileFiles().front().make());
    ui().latchCheck->setChecked(true);
    QTest::mouseClick(ui().pttButton, Qt::LeftButton);
    ASSERT_TRUE(station().keyingLine().isLatched());
    // The failing message releases the latched line and ends the latch as well.
    ui().messageButtons[0]->click();
    EXPECT_FALSE(station().keyingLine().isKeyed());
    EXPECT_FALSE(station().keyingLine().isLatched());
    log.clear();
    // The latch is gone, so this click keys afresh instead of releasing.
    QTest::mouseClick(ui().pttButton, Qt::LeftButton);
    EXPECT_TRUE(station().keyingLine().isKeyed()) << log.take().join(" | ").toStdString();
}

TEST_F(Messages, MissingFileOffersTheDialogThenWarnsInTheLanguage)
{
    // The language is set directly. The log shows the dialog title in Spanish but the warning in
    // English.
    station().language().setCurrent(Language::English);
    fileDialogs.cancelNext();
    ui().messageButtons[2]->click();
    EXPECT_EQ(log.take(),
        (QStringList {"radio <- message", "open dialog Seleccionar Mensaje Tres",
            "box Error: Before load audio file for Message Three.", "radio <- mic"}));
    EXPECT_TRUE(radioOnMicrophone());
    // After the warning the countdown label shows "0".
    EXPECT_EQ(ui().countdownLabel->text(), "0");
}

TEST_F(Messages, ChoosingTheMissingFilePlaysItInTheSamePress)
{
    fileDialogs.chooseNext(oneSecondTone());
    ui().messageButtons[1]->click();
    // The same press opens the dialog and then keys with the chosen file, without a second click.
    EXPECT_EQ(log.take(),
        (QStringList {
            "radio <- message", "open dialog Seleccionar Mensaje Dos", "open ttyUSB0", "RTS on"}));
    EXPECT_TRUE(deck().isPlaying());
}

TEST_F(Messages, KeyDownOrBackgroundClickStopsAKeyedMessageAndReleasesWithoutRogerBeep)
{
    load(0, oneSecondTone());
    ui().latchCheck->setChecked(true); // no key up or mouse up releases afterwards
    // Two interrupts in turn: a key press in the seconds field, and the deck's own input
    // interrupt.
    for (const auto& interrupt : std::initializer_list<std::function<void()>> {
             [this] {
                 QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
                 QApplication::sendEvent(ui().secondsEdit, &key);
             },
             [this] { deck().interruptForInput(); }}) {
        ui().messageButtons[0]->click();
        clock.advance(300);
        log.clear();
        interrupt();
        // Released without roger beep: the port closes, then the radio returns to the microphone.
        EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "radio <- mic"}));
        EXPECT_FALSE(deck().isPlaying());
        EXPECT_TRUE(radioOnMicrophone());
        EXPECT_FALSE(ui().txLamp->isLit());
    }
}

TEST_F(Messages, MessageChosenInItsDialogIsKeyedOnTheMessageChain)
{
    load(0, oneSecondTone());
    ui().messageButtons[0]->click();
    fileDialogs.chooseNext(oneSecondTone());
    // The playing message ends while the operator looks for the file of message 2.
    modalLoop.whileNextOpen([this] { playToTheEnd(); });
    log.clear();
    ui().messageButtons[1]->click();
    // The order is the dialog, then message one's end and release with beep, then message two
    // keying on the message chain.
    EXPECT_EQ(log.take(),
        QStringList({"open dialog Seleccionar Mensaje Dos", "radio <- mic"}) + rogerBeep
            + QStringList({"close ttyUSB0", "radio <- message", "open ttyUSB0", "RTS on"}));
    EXPECT_FALSE(radioOnMicrophone());
}

TEST_F(Messages, MicrophoneThatCannotStartEndsTheMessageOnce)
{
    load(0, oneSecondTone());
    ui().messageButtons[0]->click();
    // The microphone at rest, and its device gone: the end of the message cannot restart it.
    station().audio().stopMicrophone();
    // Every later attempt to open the default capture device fails.
    audio.failToOpen("Default");
    log.clear();
    clock.advance(3000);
    const QStringList events = log.take();
    // Exactly one box in three seconds: the failure ends the message once and is not reported on
    // every tick.
    EXPECT_EQ(events.filter("box ").size(), 1) << events.join(" | ").toStdString();
    EXPECT_FALSE(deck().isPlaying());
    EXPECT_EQ(ui().messageProgressBar->value(), 0);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(ui().txLamp->isLit());
}

TEST_F(Messages, MessageThatCannotOpenThePortLeavesTheRadioOnTheMicrophone)
{
    load(0, oneSecondTone());
    // Opening the port fails as busy, so the message never plays and the radio stays on the
    // microphone.
    serial.failOpen("ttyUSB0", "Device or resource busy");
    ui().messageButtons[0]->click();
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(deck().isPlaying());
}

TEST_F(Messages, InterruptingAnUnkeyedMessageLeavesAnotherTriggersTransmission)
{
    load(1, oneSecondTone());
    ui().playOnlyCheck->setChecked(true);
    // Another trigger keys the line before the message, and repeater-only mode leaves that keying
    // in place.
    station().keyingLine().key();
    ui().messageButtons[1]->click();
    log.clear();
    // The interrupt only routes the radio back. The lamp stays lit for the other trigger.
    deck().interruptForInput();
    EXPECT_EQ(log.take(), QStringList {"radio <- mic"});
    EXPECT_TRUE(ui().txLamp->isLit());
}

} // namespace
