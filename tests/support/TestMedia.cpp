/*
 * Makes media files for tests in one temporary directory shared by the whole process. Tones and
 * MP3s come from an ffmpeg child process, while raw bytes and WAV headers are written directly.
 * Each file is created on first request, and hostileFiles pairs a test name with a generator for a
 * malformed input. Failures are non-fatal gtest expectations, and the path is returned anyway.
 */
#include "TestMedia.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace TestMedia {
namespace {

QDir directory()
{
    // Static, so it is created on the first call and shared by every helper for the rest of the
    // process.
    static QTemporaryDir dir;
    return QDir(dir.path());
}

QString inputs(double seconds, int rate)
{
    return QStringLiteral("sine=frequency=1000:sample_rate=%1:duration=%2").arg(rate).arg(seconds);
}

QByteArray randomBytes(qint64 size)
{
    // A fixed seed, so the noise is the same on every run.
    std::mt19937_64 generator(20240611);
    QByteArray bytes(size, Qt::Uninitialized);
    // Eight bytes per 64-bit word: 64 * 1024 bytes take 8192 words.
    for (qint64 i = 0; i + 8 <= size; i += 8) {
        const quint64 word = generator();
        std::memcpy(bytes.data() + i, &word, 8);
    }
    return bytes;
}

// The canonical 44-byte header of a 16-bit WAV file, with the data size it claims.
QByteArray wavHeader(quint16 formatTag, quint16 channels, quint32 rate, quint32 dataBytes)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // For 44100 Hz stereo, the byte rate is 44100 * 2 * 2 = 176400 and the block align is 4, for
    // 16-bit samples.
    out << quint32(16) << formatTag << channels << rate << quint32(rate * channels * 2)
        << quint16(channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    return header;
}

constexpr quint16 pcmTag = 1;

QString truncatedMp3()
{
    QFile whole(tone("whole.mp3", 1.0, 44100, 2, "libmp3lame"));
    EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
    // The first 200 bytes of a one-second stereo MP3.
    return bytes("truncated.mp3", whole.read(200));
}

QString fifoNamedMp3()
{
    const QString path = missing("fifo.mp3");
    // mkfifo fails on an existing path, so an earlier call's pipe is reused.
    if (!QFileInfo::exists(path)) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    return path;
}

QString folderNamedMp3()
{
    const QString path = missing("folder.mp3");
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

// A few bytes whose information chunk declares a tag of a gigabyte, before any samples.
QString wavWithAGigabyteTag()
{
    QByteArray content = wavHeader(pcmTag, 2, 44100, 0);
    // Drops "data" and its size, which leaves 36 bytes.
    content.chop(8); // no data chunk: the tag comes first
    QDataStream out(&content, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("LIST", 4);
    out << quint32(0x7ffffff0);
    out.writeRawData("INFOISFT", 8);
    // The inner chunk claims 1 << 30 bytes, yet only 7 follow.
    out << quint32(1 << 30);
    out.writeRawData("Vexolan", 7);
    return bytes("gigabyte-tag.wav", content);
}

// 100 MB of noise behind a header with a format tag that names no codec.
QString hugeFileWithWrongFormatTag()
{
    // 100 << 20 is 104857600 bytes, which is also the data size the header claims.
    const qint64 size = 100 << 20;
    return bytes("huge.wav", wavHeader(0x7a7a, 2, 44100, quint32(size)) + randomBytes(size));
}

} // namespace

QString file(const QString& name, const QStringList& ffmpegArguments)
{
    const QString path = directory().filePath(name);
    // An existing file is reused as it stands, whatever arguments are passed now, so each name
    // must stand for one content.
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    // Merged channels, so the failure message carries ffmpeg's errors.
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
    // Concatenates two inputs of secondsEach each, in the chosen order. -q:a 0 gives variable
    // bitrate, and -write_xing 0 leaves out the Xing frame.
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
    // WriteOnly truncates any earlier file of that name.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    return path;
}

QString missing(const QString& name)
{
    return directory().filePath(name);
}

QString wavDeclaring(const QString& name, quint32 rate, quint16 channels)
{
    // 64 KiB of noise behind a header that declares the given rate and channel count, even 0.
    const QByteArray samples = randomBytes(64 * 1024);
    return bytes(name, wavHeader(pcmTag, channels, rate, quint32(samples.size())) + samples);
}

const std::vector<HostileFile>& hostileFiles()
{
    // Built once, and each generator creates its file only when a test calls it.
    static const std::vector<HostileFile> files {{"Empty", [] { return bytes("empty.mp3", {}); }},
        {"TruncatedMp3", truncatedMp3},
        {"WavRate0", [] { return wavDeclaring("rate0.wav", 0, 2); }},
        {"WavRate1", [] { return wavDeclaring("rate1.wav", 1, 2); }},
        {"WavNoChannels", [] { return wavDeclaring("channels0.wav", 44100, 0); }},
        {"WavLyingDataSize",
            [] { return bytes("lying.wav", wavHeader(pcmTag, 2, 44100, 0xfffffff0)); }},
        {"RandomBytesNamedMp3", [] { return bytes("random.mp3", randomBytes(64 * 1024)); }},
        {"TextNamedMp3", [] { return bytes("text.mp3", "not audio at all\n"); }},
        {"FifoNamedMp3", fifoNamedMp3}, {"FolderNamedMp3", folderNamedMp3},
        {"HugeFileWithWrongFormatTag", hugeFileWithWrongFormatTag},
        {"WavWithAGigabyteTag", wavWithAGigabyteTag}};
    return files;
}

} // namespace TestMedia
