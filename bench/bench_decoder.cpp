// Time from opening a 10-minute MP3 to its first decoded block (target: at most 50 ms).
#include "platform/audio/AudioFileDecoder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Made once per run: encoding ten minutes takes a few seconds.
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
        if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0)
            std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(file));
        return file;
    }();
    return path;
}

void openToFirstBlock(benchmark::State& state)
{
    const QString& file = tenMinuteMp3();
    for (auto _ : state) {
        platform::AudioFileDecoder decoder(file);
        benchmark::DoNotOptimize(decoder.decode(2048));
    }
}
BENCHMARK(openToFirstBlock)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
