/*
 * Exercises the console's repeat loop. When the operator checks the repeat box with a number of
 * seconds, the countdown label counts up once per simulated second. When it reaches that count,
 * the chosen slot's message plays through the keying port. Each case loads tone files into message
 * slots through the scripted file dialog and drives the simulated clock. It then reads the outcome
 * from the widgets, the station's message deck and the event log. Cases cover refused values,
 * endless negative counts, each control that ends the loop, the loop radios and messages that
 * cannot start.
 */
#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/ui/LevelBar.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Every case starts with the station already running through startOnPort(false), so each test only
// has to load slots and set the loop.
class RepeatLoop : public StationFixture {
public:
    // A message of the station's own, which a case may take away.
    QString ownMessage() const { return workDir() + "/llamada.wav"; }

protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(false);
    }
    MessageDeck& deck() { return station().messages(); }
    bool counting() { return station().repeatLoop().isCountingDown(); }
    // Queues the file for the next file dialog before triggering the slot's load action. It then
    // clears the log so expectations see only what the loop itself does.
    void load(int index, const QString& file)
    {
        fileDialogs.chooseNext(file);
        ui().loadMessageActions[index]->trigger();
        log.clear();
    }
    QString tone() { return TestMedia::tone("loop.wav", 0.5, 44100, 2, "pcm_s16le"); }
    // The seconds are typed before the box is checked because checking validates the field at that
    // moment: with "0" the refusal box appears at once.
    void loopOn(const QString& seconds)
    {
        ui().secondsEdit->setText(seconds);
        ui().repeatCheck->setChecked(true);
    }
};

TEST_F(RepeatLoop, CountsTheSecondsThenPlaysTheChosenMessage)
{
    load(0, tone());
    loopOn("20");
    // The label shows the elapsed seconds 1 to 19 with no message playing. On the twentieth tick
    // it resets to "0" and the message starts: the radio input switches to the message and the
    // port opens with RTS raised. The countdown stays paused while the message plays.
    for (int second = 1; second < 20; ++second) {
        clock.advance(1000);
        ASSERT_EQ(ui().countdownLabel->text(), QString::number(second));
        ASSERT_FALSE(deck().isPlaying());
    }
    clock.advance(1000);
    EXPECT_EQ(ui().countdownLabel->text(), "0");
    EXPECT_TRUE(deck().isPlaying());
    EXPECT_EQ(log.take(), (QStringList {"radio <- message", "open ttyUSB0", "RTS on"}));
    EXPECT_FALSE(counting());
}

TEST_F(RepeatLoop, OneSecondRestartsAtTheFirstTickAfterTheEnd)
{
    load(0, tone());
    loopOn("1");
    clock.advance(1000);
    ASSERT_TRUE(deck().isPlaying());
    // Steps of 100 ms catch the loop at the first tick after the message ends.
    while (deck().isPlaying())
        clock.advance(100);
    EXPECT_TRUE(counting()) << "the end of the message restarts the countdown";
    log.clear();
    clock.advance(1000);
    EXPECT_TRUE(deck().isPlaying());
    EXPECT_EQ(log.take(), (QStringList {"radio <- message", "open ttyUSB0", "RTS on"}));
}

TEST_F(RepeatLoop, ZeroIsRefusedInTheLanguage)
{
    load(0, tone());
    loopOn("0");
    station().language().setCurrent(Language::English);
    // Checking again after switching to English shows the refusal a second time, so the log holds
    // the Spanish box and then the English one. The box stays unchecked and focus moves to the
    // seconds field.
    ui().repeatCheck->setChecked(true);
    EXPECT_EQ(log.take(),
        (QStringList {"box Error: En el campo Segundos introduzca un número mayor que cero.",
            "box Error: In the Seconds field enter a number greater than zero."}));
    EXPECT_FALSE(ui().repeatCheck->isChecked());
    EXPECT_FALSE(counting());
    EXPECT_EQ(window().focusWidget(), ui().secondsEdit);
}

TEST_F(RepeatLoop, RefusalNeverStartsTheCountdownThroughTheAutomaticChoice)
{
    load(1, tone());
    loopOn("0");
    // The automatic radio choice still happens when the check is refused, but no countdown starts
    // and nothing plays within five seconds.
    EXPECT_TRUE(ui().loopRadios[1]->isChecked()) << "the first loaded slot is chosen";
    EXPECT_FALSE(counting());
    clock.advance(5000);
    EXPECT_FALSE(deck().isPlaying());
}

TEST_F(RepeatLoop, LettersEndTheLoopWithTheBilingualMessage)
{
    load(0, tone());
    loopOn("2");
    // Letters typed while the loop runs are caught at the next tick, not when typed. The bilingual
    // box then ends the loop.
    ui().secondsEdit->setText("dos");
    clock.advance(1000);
    EXPECT_EQ(log.take(),
        QStringList {"box Vexolan: Borre los segundos y vuelva a introducirlos.\n"
                     "Delete the seconds and introduce them again."});
    EXPECT_FALSE(ui().repeatCheck->isChecked());
    EXPECT_FALSE(counting());
}

TEST_F(RepeatLoop, NegativeSecondsCountOnForEver)
{
    load(0, tone());
    // A negative count is accepted but never reached, so after thirty seconds the label reads 30
    // and nothing has played.
    loopOn("-5");
    clock.advance(30000);
    EXPECT_EQ(ui().countdownLabel->text(), "30");
    EXPECT_FALSE(deck().isPlaying());
}

// One row of the check-box table. It holds the box's final state, whether a message seems to be
// playing (judged from the progress bar), and the countdown state and label expected afterwards.
struct NetCase {
    const char* name;
    bool checkedAfter;
    bool messageInProgress;
    bool countingAfter;
    const char* labelAfter;
};

class NetEffect : public RepeatLoop, public ::testing::WithParamInterface<NetCase> { };

TEST_P(NetEffect, OfCheckingAndUnchecking)
{
    const NetCase& c = GetParam();
    load(0, tone());
    // Setting the opposite state first makes the second setChecked a real change, so its handler
    // runs.
    ui().repeatCheck->setChecked(!c.checkedAfter);
    // A "7" on the label shows whether the handler touches it. An idle change resets it to "0"; a
    // change during a message leaves it as it is and starts no count.
    ui().countdownLabel->setText("7");
    ui().messageProgressBar->setValue(c.messageInProgress ? 50 : 0);
    ui().repeatCheck->setChecked(c.checkedAfter);
    EXPECT_EQ(counting(), c.countingAfter);
    EXPECT_EQ(ui().countdownLabel->text(), c.labelAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, NetEffect,
    ::testing::Values(NetCase {"CheckedIdle", true, false, true, "0"},
        NetCase {"CheckedDuringMessage", true, true, false, "7"},
        NetCase {"UncheckedIdle", false, false, false, "0"},
        NetCase {"UncheckedDuringMessage", false, true, false, "7"}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of unchecking the repeat box; each row is a different control the operator can use.
struct SourceCase {
    const char* name;
    std::function<void(ConsoleView&)> uncheck;
};

class EndsTheLoop : public RepeatLoop, public ::testing::WithParamInterface<SourceCase> { };

TEST_P(EndsTheLoop, EverySourceThatUnchecksTheBox)
{
    load(0, tone());
    loopOn("20");
    // Three seconds in, the loop is mid-count when the source acts, so the label must come back to
    // "0".
    clock.advance(3000);
    GetParam().uncheck(ui());
    EXPECT_FALSE(ui().repeatCheck->isChecked());
    EXPECT_FALSE(counting());
    EXPECT_EQ(ui().countdownLabel->text(), "0");
}

INSTANTIATE_TEST_SUITE_P(Table, EndsTheLoop,
    ::testing::Values(
        SourceCase {"Operator", [](ConsoleView& m) { m.repeatCheck->setChecked(false); }},
        SourceCase {"ClickIntoSeconds",
            [](ConsoleView& m) { QTest::mouseClick(m.secondsEdit, Qt::LeftButton); }},
        SourceCase {
            "PttButton", [](ConsoleView& m) { QTest::mousePress(m.pttButton, Qt::LeftButton); }},
        SourceCase {"FixedPtt", [](ConsoleView& m) { m.latchCheck->setChecked(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepeatLoop, AutomaticRadioChoiceHappensOnce)
{
    // Slot 1 is the only loaded slot, so the first check picks radio 1.
    load(1, tone());
    ui().repeatCheck->setChecked(true);
    EXPECT_TRUE(ui().loopRadios[1]->isChecked());
    ui().repeatCheck->setChecked(false);
    // Once the operator has moved to radio 2, loading slot 0 and checking again keeps radio 2.
    ui().loopRadios[2]->setChecked(true);
    load(0, tone());
    ui().repeatCheck->setChecked(true);
    EXPECT_TRUE(ui().loopRadios[2]->isChecked());
}

TEST_F(RepeatLoop, RadiosAreEnabledForLoadedSlotsWhileTheBoxIsChecked)
{
    load(0, tone());
    load(2, tone());
    // Each look waits a second of the simulated clock, so the enabled state is read after a tick.
    // Slot 1 was never loaded and stays disabled.
    clock.advance(1000);
    EXPECT_FALSE(ui().loopRadios[0]->isEnabled());
    ui().repeatCheck->setChecked(true);
    clock.advance(1000);
    EXPECT_TRUE(ui().loopRadios[0]->isEnabled());
    EXPECT_FALSE(ui().loopRadios[1]->isEnabled());
    EXPECT_TRUE(ui().loopRadios[2]->isEnabled());
    ui().repeatCheck->setChecked(false);
    clock.advance(1000);
    EXPECT_FALSE(ui().loopRadios[0]->isEnabled());
    EXPECT_FALSE(ui().loopRadios[2]->isEnabled());
}

TEST_F(RepeatLoop, PickingAnotherRadioRestartsTheCountWithItsMessage)
{
    load(0, tone());
    load(2, TestMedia::tone("tres.wav", 0.5, 44100, 1, "pcm_s16le"));
    loopOn("3");
    clock.advance(2000);
    // Picking a radio mid-count resets the label to "0". A full three seconds later, the file the
    // message player holds is slot 2's.
    ui().loopRadios[2]->setChecked(true);
    EXPECT_EQ(ui().countdownLabel->text(), "0");
    clock.advance(3000);
    EXPECT_TRUE(deck().isPlaying());
    EXPECT_EQ(station().audio().messagePlayer().fileName(), deck().fileName(2));
}

TEST_F(RepeatLoop, RadioPickedWhileTheBoxIsOffDoesNotCount)
{
    load(0, tone());
    load(1, tone());
    // With the box off, picking a radio starts no countdown.
    ui().loopRadios[1]->setChecked(true);
    EXPECT_FALSE(counting());
}

// One way to make the loop's message fail, paired with the events logged before its error box.
struct FailingCase {
    const char* name;
    std::function<void(RepeatLoop&)> fail;
    QStringList events; // before the error box
};

class FailingMessage : public RepeatLoop, public ::testing::WithParamInterface<FailingCase> { };

// A loop whose message cannot start ends, rather than staying checked with its countdown
// stopped; the failure is the message's own, shown once.
TEST_P(FailingMessage, EndsTheLoopAndShowsItsOwnErrorOnce)
{
    // The message is a copy in the work folder, so the FileGone case can delete it.
    ASSERT_TRUE(QFile::copy(tone(), ownMessage()));
    load(0, ownMessage());
    loopOn("1");
    GetParam().fail(*this);
    clock.advance(5000);
    // A one-second loop that stayed on would retry within five seconds. Taking the last event as
    // the box and matching the rest exactly shows there was only one attempt and one box.
    QStringList events = log.take();
    ASSERT_FALSE(events.isEmpty());
    const QString box = events.takeLast();
    EXPECT_EQ(events, GetParam().events);
    EXPECT_TRUE(box.startsWith("box Error: ")) << box.toStdString();
    EXPECT_FALSE(ui().repeatCheck->isChecked());
    EXPECT_FALSE(counting());
    EXPECT_FALSE(ui().txLamp->isLit());
}

// A busy port fails at open, so neither an open nor an RTS line appears before the input returns
// to the microphone. A deleted file shows up only after the port is keyed, and the port is then
// closed.
INSTANTIATE_TEST_SUITE_P(Table, FailingMessage,
    ::testing::Values(
        FailingCase {"PortBusy",
            [](RepeatLoop& t) { t.serial.failOpen("ttyUSB0", "Device or resource busy"); },
            {"radio <- message", "radio <- mic"}},
        FailingCase {"FileGone", [](RepeatLoop& t) { ASSERT_TRUE(QFile::remove(t.ownMessage())); },
            {"radio <- message", "open ttyUSB0", "RTS on", "close ttyUSB0", "radio <- mic"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
