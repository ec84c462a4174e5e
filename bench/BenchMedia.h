#pragma once

#include <QString>

// A ten-minute stereo MP3 made once per run with the ffmpeg command (a few seconds).
const QString& tenMinuteMp3();
