/*
 * Repeats one message with a gap between plays. When a message ends, or the operator stops one,
 * while the loop is on, a one-second timer shows 1, 2, 3 and so on; when the shown number equals
 * the seconds text, it restarts the count and presses the loop slot. A message starting stops and
 * resets the count, and the keying line preparing to key turns the loop off. With "20" typed, the
 * 20th tick after a message ends presses it again.
 */
#include "station/RepeatLoop.h"

#include "platform/ui/Conversion.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "station/AudioChains.h"
#include "station/KeyingLine.h"
#include "station/MessageDeck.h"
#include "station/StationLanguage.h"
#include "station/StationTexts.h"

namespace {

constexpr int tickMs = 1000;

} // namespace

RepeatLoop::RepeatLoop(MessageDeck& deck, AudioChains& audio, KeyingLine& line,
    StationLanguage& language, QObject* parent)
    : QObject(parent),
      deck_(deck),
      audio_(audio),
      language_(language),
      countdown_(new platform::Timer(tickMs, false, this))
{
    platform::connectGuarded(countdown_, &platform::Timer::timeout, this, [this] { tick(); });
    // An operator's own keying ends the loop.
    connect(&line, &KeyingLine::preparingToKey, this, [this] { setOn(false); });
    // A starting message stops the timer and resets the count to 1, so each gap counts from the
    // start.
    connect(&deck_, &MessageDeck::pressed, this, &RepeatLoop::stopCountdown);
    connect(&deck_, &MessageDeck::stoppedByOperator, this, &RepeatLoop::countDownWhenOn);
    // Between two messages of a loop the microphone rests.
    connect(&deck_, &MessageDeck::ending, this, [this] {
        if (!on_)
            return;
        countdown_->setEnabled(true);
        audio_.stopMicrophone();
        audio_.resetMicrophoneMeter();
    });
}

bool RepeatLoop::isCountingDown() const
{
    return countdown_->isEnabled();
}

void RepeatLoop::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    emit onChanged(on);
    apply();
}

void RepeatLoop::apply()
{
    // Only the exact text "0" is refused here; the nested setOn runs apply again with the loop
    // off, which stops the timer.
    if (on_ && secondsText_ == QLatin1String("0")) {
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            language_.text(StationTexts::zeroSeconds));
        emit secondsRefused();
        setOn(false);
        return;
    }
    // While a message plays the count is left alone; the deck's ending signal starts it later.
    const bool messageInProgress = deck_.progress() != 0;
    if (!messageInProgress) {
        restartCount();
        if (on_)
            countdown_->setEnabled(true);
    }
    if (!on_)
        countdown_->setEnabled(false);
    chooseLoopSlotOnce();
}

void RepeatLoop::chooseLoopSlotOnce()
{
    // If no slot has a file the flag stays false, and the next apply looks again.
    if (loopSlotChosen_)
        return;
    for (int slot = 0; slot < MessageDeck::slotCount; ++slot) {
        if (!deck_.fileName(slot).isEmpty()) {
            chooseLoopSlot(slot);
            loopSlotChosen_ = true;
            return;
        }
    }
}

void RepeatLoop::chooseLoopSlot(int slot)
{
    if (slot == loopSlot_)
        return;
    loopSlot_ = slot;
    emit loopSlotChanged(slot);
    audio_.messagePlayer().setFileName(deck_.fileName(slot));
    restartCount();
    // The countdown keys the transmitter: never while the loop is off.
    countDownWhenOn();
}

void RepeatLoop::restartCount()
{
    counter_ = 1;
    setCountdownText(QStringLiteral("0"));
}

void RepeatLoop::setCountdownText(const QString& text)
{
    countdownText_ = text;
    emit countdownTextChanged(text);
}

void RepeatLoop::stopCountdown()
{
    countdown_->setEnabled(false);
    restartCount();
}

void RepeatLoop::countDownWhenOn()
{
    if (on_)
        countdown_->setEnabled(true);
}

void RepeatLoop::tick()
{
    // The counter leads the shown text by one: a tick shows 1 and leaves counter_ at 2.
    setCountdownText(QString::number(counter_));
    ++counter_;
    qint32 shown = 0;
    qint32 seconds = 0;
    try {
        shown = platform::parseDecimalInteger(countdownText_);
        seconds = platform::parseDecimalInteger(secondsText_);
    } catch (const platform::Error&) {
        // Unparsable text turns the loop off, and so stops the timer, before the box is shown.
        setOn(false);
        platform::showPlainMessageBox(QString::fromUtf8(StationTexts::countdownUnreadable));
        return;
    }
    if (shown != seconds)
        return;
    const int slot = loopSlot_;
    // The count restarts before the press, so a press that throws still leaves the next round
    // starting at 1.
    restartCount();
    try {
        deck_.press(slot);
    } catch (...) {
        // A loop whose message cannot start is over, rather than on and dead.
        setOn(false);
        throw;
    }
}
