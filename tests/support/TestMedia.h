#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// A WAV of noise whose 16-bit header declares the given rate and channel count.
QString wavDeclaring(const QString& name, quint32 rate, quint16 channels);

// A file that claims to be a message and cannot be played, made on first use.
struct HostileFile {
    const char* name;
    std::function<QString()> make;
};
// Empty, truncated, lying or endless ones, and things that are no files at all.
const std::vector<HostileFile>& hostileFiles();

} // namespace TestMedia
