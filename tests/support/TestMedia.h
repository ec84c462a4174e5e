#pragma once

#include <QString>
#include <QStringList>

// Tiny audio files made with the ffmpeg command into one temporary directory per test process.
namespace TestMedia {

// The path of the file, made on first use from ffmpeg's arguments between the input options
// and the output name.
QString file(const QString& name, const QStringList& ffmpegArguments);

// A 1 kHz tone of the given length, rate and channel count, encoded by the codec.
QString tone(const QString& name, double seconds, int rate, int channels, const QString& codec);

// A variable-bit-rate MP3 without the header that would give its true length, so the
// container can only estimate it from the first frames: silence and noise, in the given order.
QString headerlessVbrMp3(const QString& name, bool silenceFirst, double secondsEach);

// A file of the given bytes.
QString bytes(const QString& name, const QByteArray& content);

QString missing(const QString& name);

} // namespace TestMedia
