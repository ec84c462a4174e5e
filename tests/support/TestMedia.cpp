#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace TestMedia {
namespace {

QDir directory()
{
    static QTemporaryDir dir;
    return QDir(dir.path());
}

QString inputs(double seconds, int rate)
{
    return QStringLiteral("sine=frequency=1000:sample_rate=%1:duration=%2").arg(rate).arg(seconds);
}

} // namespace

QString file(const QString& name, const QStringList& ffmpegArguments)
{
    const QString path = directory().filePath(name);
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList {"-nostdin", "-hide_banner", "-loglevel", "error", "-y"} + ffmpegArguments
            + QStringList {path});
    const bool finished = ffmpeg.waitForFinished(60000);
    EXPECT_TRUE(finished && ffmpeg.exitCode() == 0)
        << "ffmpeg failed for " << name.toStdString() << ": " << ffmpeg.readAll().toStdString();
    return path;
}

QString tone(const QString& name, double seconds, int rate, int channels, const QString& codec)
{
    return file(name,
        {"-f", "lavfi", "-i", inputs(seconds, rate), "-ac", QString::number(channels), "-c:a",
            codec});
}

QString headerlessVbrMp3(const QString& name, bool silenceFirst, double secondsEach)
{
    const QString silence = QStringLiteral("anullsrc=r=44100:cl=stereo:d=%1").arg(secondsEach);
    const QString noise = QStringLiteral("anoisesrc=r=44100:a=0.5:d=%1").arg(secondsEach);
    return file(name,
        {"-f", "lavfi", "-i", silenceFirst ? silence : noise, "-f", "lavfi", "-i",
            silenceFirst ? noise : silence, "-filter_complex",
            "[0]aformat=channel_layouts=stereo[a];[1]aformat=channel_layouts=stereo[b];"
            "[a][b]concat=v=0:a=1",
            "-c:a", "libmp3lame", "-q:a", "0", "-write_xing", "0"});
}

QString bytes(const QString& name, const QByteArray& content)
{
    const QString path = directory().filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    return path;
}

QString missing(const QString& name)
{
    return directory().filePath(name);
}

} // namespace TestMedia
