/*
 * Holds the station's fixed user-facing texts as constexpr constants. Each BilingualText pairs a
 * Spanish text with its English one, Spanish first. The two arrays hold one text per message slot.
 * The two plain strings at the end sit outside that pairing, as their own comments say.
 */
#pragma once

#include "station/Language.h"

#include <array>

// The texts the station's engines show, in both languages.
namespace StationTexts {

inline constexpr BilingualText noPort {
    "No se ha detectado ningún puerto COM.", "Not detected COM port."};
inline constexpr BilingualText noPortChosen {
    "No se ha elegido ningún puerto COM.", "No COM port has been chosen."};
// The box shown when the radio monitor cannot be opened; the console tests expect its Spanish
// text, and the English one once the language is switched.
inline constexpr BilingualText monitorNotConfigured {
    "Primero configura la opción Radio Audio.", "Please, configure Radio Audio option."};
inline constexpr BilingualText zeroSeconds {
    "En el campo Segundos introduzca un número mayor que cero.",
    "In the Seconds field enter a number greater than zero."};
// Indexed by message slot 0 to 2, in the order Uno, Dos, Tres; messageDialogTitle follows the same
// order, so one index picks both texts.
inline constexpr std::array<BilingualText, 3> missingMessage {{
    {"Antes debe cargar un archivo de audio en Mensaje Uno.",
        "Before load audio file for Message One."},
    {"Antes debe cargar un archivo de audio en Mensaje Dos.",
        "Before load audio file for Message Two."},
    {"Antes debe cargar un archivo de audio en Mensaje Tres.",
        "Before load audio file for Message Three."},
}};
inline constexpr std::array<BilingualText, 3> messageDialogTitle {{
    {"Seleccionar Mensaje Uno", "Select Message One"},
    {"Seleccionar Mensaje Dos", "Select Message Two"},
    {"Seleccionar Mensaje Tres", "Select Message Three"},
}};

// In both languages at once, whichever is chosen.
inline constexpr const char* countdownUnreadable
    = "Borre los segundos y vuelva a introducirlos.\nDelete the seconds and introduce them again.";
// In Spanish only, whichever language is chosen.
inline constexpr const char* longTransmissionWarning
    = "¡¡Atención!!\nEquipo en emisión.\nUna emisión prolongada puede causar daños en el equipo.";

} // namespace StationTexts
