/*
 * Turns the operator's presses and releases into keying of the shared line. press keys at once,
 * or, when modes_.pttLatch is set, alternates between keying with a latch and releasing it. Each
 * release handler lets go only when no latch holds the line; the space bar and key releases also
 * wait for the CW keyer to be off. keyFromOperator is the one place that opens the port and keys.
 */
#include "station/PttKeying.h"

#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "station/AudioChains.h"
#include "station/CwKeyer.h"
#include "station/KeyingLine.h"
#include "station/MessageDeck.h"
#include "station/OperatingModes.h"
#include "station/StationLanguage.h"
#include "station/StationTexts.h"

namespace {

using RogerBeep = KeyingLine::RogerBeep;

} // namespace

PttKeying::PttKeying(KeyingLine& line, MessageDeck& deck, AudioChains& audio,
    const OperatingModes& modes, const CwKeyer& cw, StationLanguage& language)
    : line_(line), deck_(deck), audio_(audio), modes_(modes), cw_(cw), language_(language)
{
}

bool PttKeying::keyFromOperator(Hand hand)
{
    // Taken before connecting, so a failure while keying closes the line only when this press
    // found it unkeyed.
    const bool wasOpen = line_.isKeyed();
    try {
        line_.connect();
    } catch (const platform::Error&) {
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            language_.text(StationTexts::noPort));
        return false;
    }
    try {
        // A failure here is shown in a box whose loop swallows the button's release: key
        // nothing after it.
        if (hand == Hand::Mouse)
            deck_.interruptForInput();
        line_.key(KeyingLine::Opening::EndingRepeatLoop);
    } catch (...) {
        if (!wasOpen)
            line_.close();
        throw;
    }
    return true;
}

void PttKeying::latchedPress(Hand hand)
{
    if (!line_.isLatched()) {
        // The latch is set only after keying succeeded, so a press that found no port leaves it
        // off and the next press tries again.
        if (keyFromOperator(hand))
            line_.latch();
        return;
    }
    if (hand == Hand::Mouse) {
        // On the mouse path each step still runs when an earlier one throws; here the release
        // comes before the latch ends, the reverse of the keyboard path.
        platform::runEveryStep([this] { deck_.interruptForInput(); },
            [this] { line_.release(RogerBeep::WhenOnAndKeyed); }, [this] { line_.endLatch(); });
    } else {
        line_.endLatch();
        line_.release(RogerBeep::WhenOnAndKeyed);
    }
}

void PttKeying::press(Hand hand)
{
    if (modes_.pttLatch)
        latchedPress(hand);
    else
        keyFromOperator(hand);
}

void PttKeying::buttonReleased()
{
    if (!modes_.pttLatch)
        line_.release(RogerBeep::WhenOnAndKeyed);
}

void PttKeying::buttonClicked()
{
    // The microphone feeds the radio after any click, latched or not; only an unlatched click also
    // closes the message player.
    audio_.feedRadioFrom(AudioChains::RadioSource::Microphone);
    if (!modes_.pttLatch)
        deck_.releaseAndClosePlayer();
}

void PttKeying::spaceReleased()
{
    if (!modes_.pttLatch && !cw_.isOn())
        line_.release(RogerBeep::WhenOnAndKeyed);
}

void PttKeying::keyPressed(Qt::Key key, bool repeated)
{
    // A held key keys once: a repeated press would toggle a latch again and again.
    if (repeated || !modes_.keyboard || key != modes_.keyboardKey)
        return;
    press(Hand::Keyboard);
}

void PttKeying::keyReleased()
{
    // Nothing that fails on the way holds back the release.
    platform::runEveryStep([this] { deck_.interruptForInput(); },
        [this] {
            if (!modes_.pttLatch && !cw_.isOn())
                deck_.releaseAndClosePlayer();
        });
}
