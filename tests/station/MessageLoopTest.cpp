/*
 * Tests the message deck and the repeat loop through the engines alone. load answers the file
 * dialog with a generated tone file, then loads the slot. Pressing a slot opens the keying port
 * and switches the radio source to the message. Once the simulated clock passes the message's
 * length, the port closes and the source returns to the microphone. With the loop on, the end of a
 * message starts a countdown that presses the loop slot again.
 */
#include "EngineFixture.h"
#include "TestMedia.h"

#include <QSignalSpy>

// The message deck and the repeat loop without any window: a message keys the line for its
// length, and the loop plays it again after the seconds chosen.

namespace {

class MessageLoop : public EngineFixture {
protected:
    MessageDeck& deck() { return engines->messages(); }
    void load(int slot, double seconds)
    {
        // The tone file lasts the given seconds at 44100 Hz, in 2 channels of 16-bit PCM.
        fileDialogs.chooseNext(TestMedia::tone(
            QStringLiteral("slot%1.wav").arg(slot), seconds, 44100, 2, "pcm_s16le"));
        deck().load(slot);
    }
    // The events of the line, the tones and the radio's source.
    QStringList keyingEvents()
    {
        QStringList events;
        for (const QString& event : log.take()) {
            // Capture and dialog events are dropped, so the checks see only line, tone and source
            // events.
            if (!event.startsWith("capture") && !event.startsWith("open dialog"))
                events << event;
        }
        return events;
    }
};

TEST_F(MessageLoop, AMessageKeysForItsLengthAndEndsOnTheMicrophone)
{
    load(0, 0.5);
    ASSERT_TRUE(deck().isLoaded(0));
    log.clear();
    deck().press(0);
    EXPECT_TRUE(deck().isPlaying());
    EXPECT_EQ(engines->audio().radioSource(), AudioChains::RadioSource::Message);
    EXPECT_EQ(keyingEvents(), (QStringList {"open ttyUSB0", "RTS on"}));
    // 1200 ms is well past the 0.5 s message.
    clock.advance(1200);
    EXPECT_FALSE(deck().isPlaying());
    EXPECT_EQ(engines->audio().radioSource(), AudioChains::RadioSource::Microphone);
    EXPECT_EQ(keyingEvents(), QStringList {"close ttyUSB0"});
}

TEST_F(MessageLoop, RepeatsTheLoopMessageAfterTheSecondsChosen)
{
    load(1, 0.3);
    RepeatLoop& loop = engines->repeatLoop();
    loop.setSecondsText(QStringLiteral("2"));
    loop.setOn(true);
    // Only slot 1 holds a file, so the loop picks it.
    EXPECT_EQ(loop.loopSlot(), 1) << "the first slot with a file";
    deck().press(1);
    clock.advance(600); // the message ends; the countdown starts
    log.clear();
    // The countdown started at the message's end, about 300 ms in. 1900 ms later is still short of
    // 2 s, and 200 ms more crosses it.
    clock.advance(1900);
    EXPECT_EQ(keyingEvents(), QStringList {}) << "not yet";
    clock.advance(200);
    EXPECT_EQ(keyingEvents(), (QStringList {"open ttyUSB0", "RTS on"})) << "pressed again";
    EXPECT_TRUE(deck().isPlaying());
}

TEST_F(MessageLoop, AnOperatorsKeyingEndsTheLoop)
{
    load(0, 0.3);
    RepeatLoop& loop = engines->repeatLoop();
    loop.setOn(true);
    line().key(KeyingLine::Opening::EndingRepeatLoop);
    EXPECT_FALSE(loop.isOn());
    EXPECT_FALSE(loop.isCountingDown());
}

TEST_F(MessageLoop, ZeroSecondsIsRefusedInABox)
{
    RepeatLoop& loop = engines->repeatLoop();
    QSignalSpy refused(&loop, &RepeatLoop::secondsRefused);
    QSignalSpy switched(&loop, &RepeatLoop::onChanged);
    loop.setSecondsText(QStringLiteral("0"));
    loop.setOn(true);
    EXPECT_FALSE(loop.isOn());
    EXPECT_EQ(refused.count(), 1);
    // The loop reports itself on, then is switched off once the seconds are refused.
    EXPECT_EQ(switched.count(), 2) << "on, then off again";
    EXPECT_EQ(log.take(),
        QStringList {
            "box Error: En el campo Segundos introduzca un número mayor que cero."});
}

TEST_F(MessageLoop, AMissingMessageIsLoadedFirstAndWarnedWhenStillMissing)
{
    // The cancelled dialog leaves slot 2 empty, so the press tries to load it, then warns and keys
    // nothing. The box names it as the third message.
    fileDialogs.cancelNext();
    deck().press(2);
    EXPECT_TRUE(deck().isMissing(2));
    EXPECT_FALSE(line().isKeyed());
    EXPECT_EQ(engines->audio().radioSource(), AudioChains::RadioSource::Microphone);
    EXPECT_TRUE(log.take().contains(
        "box Error: Antes debe cargar un archivo de audio en Mensaje Tres."));
}

} // namespace
