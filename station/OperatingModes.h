#pragma once

#include <Qt>

// How the operator keys by hand: "P.T.T. Fijo" latches a press, "Teclado" keys with a chosen key
// instead of the P.T.T. button, "Solo Rep." plays the messages without keying.
struct OperatingModes {
    bool pttLatch = false;
    bool keyboard = false;
    bool repeaterOnly = false;
    // The key that keys in "Teclado" mode.
    Qt::Key keyboardKey = Qt::Key_Control;

    // Whether a message keys the transmitter itself, and whether one can start at all.
    bool messageKeys() const { return !repeaterOnly; }
    bool messageCanStart() const { return !(repeaterOnly && keyboard); }
};
