#pragma once

#include <Qt>

class AudioChains;
class CwKeyer;
class KeyingLine;
class MessageDeck;
class StationLanguage;
struct OperatingModes;

// Keying by the operator's hand: the P.T.T. button, the space bar on it and the "Teclado" key,
// held or, in "P.T.T. Fijo", latched by one press and released by the next. A press interrupts
// a playing message and ends the repeat loop.
class PttKeying {
public:
    enum class Hand { Mouse, Keyboard };

    PttKeying(KeyingLine& line, MessageDeck& deck, AudioChains& audio, const OperatingModes& modes,
        const CwKeyer& cw, StationLanguage& language);

    // A press of the P.T.T. button, of the space bar on it, or of the "Teclado" key.
    void press(Hand hand);
    // The mouse let go of the button.
    void buttonReleased();
    // The button's click, when it is let go: the radio goes back to the microphone.
    void buttonClicked();
    // The space bar let go on the button.
    void spaceReleased();
    // Any key of the main window: the "Teclado" key presses, once while it is held.
    void keyPressed(Qt::Key key, bool repeated);
    // Any key of the main window let go.
    void keyReleased();

private:
    bool keyFromOperator(Hand hand);
    void latchedPress(Hand hand);

    KeyingLine& line_;
    MessageDeck& deck_;
    AudioChains& audio_;
    const OperatingModes& modes_;
    const CwKeyer& cw_;
    StationLanguage& language_;
};
