/*
 * Makes the MP3 on the first call with ffmpeg's generated sine source. The file goes into a
 * temporary directory that lasts until the program exits, and later calls return the same path.
 */
#include "BenchMedia.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

const QString& tenMinuteMp3()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = QDir(dir.path()).filePath(QStringLiteral("ten-minutes.mp3"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "sine=frequency=1000:sample_rate=44100:duration=600", "-ac", "2", "-c:a",
                "libmp3lame", "-b:a", "128k", file});
        // A failure or a five-minute timeout is only reported, and the path is returned anyway.
        if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0)
            std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(file));
        return file;
    }();
    return path;
}
