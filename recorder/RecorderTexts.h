/*
 * Spanish and English pairs of the recorder's messages. The recorder chooses one of each pair at
 * run time through the station language's text lookup.
 */
#pragma once

#include "station/Language.h"

// The recorder's texts in both languages.
namespace RecorderTexts {

// Asked when the chosen save name already exists. A Yes deletes that file before recording starts.
inline constexpr BilingualText overwriteQuestion {
    "El archivo ya existe.\n¿Deseas reemplazarlo?", "The file already exists.\n¿Overwrite?"};
inline constexpr BilingualText overwriteCaption {"¡¡Advertencia!!", "¡¡Warning!!"};
inline constexpr BilingualText inputLost {
    "Se ha perdido el dispositivo de entrada.", "The input device was lost."};
inline constexpr BilingualText recordingEnded {
    "La grabación ha terminado; el archivo guarda lo grabado hasta entonces.",
    "The recording has ended; the file keeps what was recorded until then."};
// The leading spaces are part of the text shown in the plain message box.
inline constexpr BilingualText noFile {
    "                 ---- No se encuentra el archivo de audio ----",
    "                                ---- Do not open audio file ----"};
// Uses the same Spanish text as noFile. It is shown when starting playback throws.
inline constexpr BilingualText playbackFailed {
    "                 ---- No se encuentra el archivo de audio ----",
    "                               ---- Do not open audio file ----"};

} // namespace RecorderTexts
