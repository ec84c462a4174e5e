#pragma once

#include "station/Language.h"

#include <array>

struct ConsoleControls;
struct ConsoleMenu;

// The main window's texts: its boxes, balloons and captions in both languages.
namespace ConsoleTexts {

inline constexpr BilingualText portLost {
    "Se ha desconectado el puerto COM. El P.T.T. queda liberado.",
    "COM port disconnected. The P.T.T. is released."};
inline constexpr BilingualText closeQuestion {
    "¿Seguro que deseas salir?", "Are you sure close the program?"};
// The deferred start's port test, in the stored language.
inline constexpr BilingualText selectPort {"             <<<Selecciona un puerto COM>>>",
    "                     <<<Select COM port>>>"};
inline constexpr std::array<BilingualText, 3> messageCaption {{
    {"Mensaje Uno", "Message One"},
    {"Mensaje Dos", "Message Two"},
    {"Mensaje Tres", "Message Three"},
}};

// In both languages at once, whichever is chosen.
inline constexpr const char* transmittingBalloon = "En emisión(TX).\nBroadcasting(TX).";
inline constexpr const char* receivingBalloon = "En recepción(RX).\nIn reception(RX).";
inline constexpr const char* repeatOnBalloon = "Repetir On.\nRepeat On.";
inline constexpr const char* repeatOffBalloon = "Repetir Off.\nRepeat Off.";
// The Esc keying that failed; without the final period on the DTR line.
inline constexpr const char* escFailedOnRts
    = "No se ha detectado ningún puerto COM.\nNot detected COM port.";
inline constexpr const char* escFailedOnDtr
    = "No se ha detectado ningún puerto COM.\nNot detected COM port";

// Writes every caption of the main window in the language.
void writeCaptions(ConsoleControls& ui, ConsoleMenu& menu, Language language);

} // namespace ConsoleTexts
