#include "platform/audio/AudioFileDecoder.h"
#include "TestMedia.h"
#include "WithoutRootFileAccess.h"
#include "platform/ui/Error.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/stat.h>

namespace {

using platform::AudioFileDecoder;

constexpr int rate = AudioFileDecoder::sampleRate;

struct Decoded {
    std::vector<qint16> samples;
    std::vector<qint64> blockFrames;
};

Decoded decodeAll(AudioFileDecoder& decoder, qint64 blockSize)
{
    Decoded all;
    for (;;) {
        const std::vector<qint16> block = decoder.decode(blockSize);
        if (block.empty())
            return all;
        all.blockFrames.push_back(qint64(block.size()) / decoder.channels());
        all.samples.insert(all.samples.end(), block.begin(), block.end());
    }
}

// The frequency of channel 0 from its rising zero crossings.
double frequencyHz(const std::vector<qint16>& samples, int channels)
{
    int rising = 0;
    for (std::size_t i = channels; i < samples.size(); i += channels)
        rising += samples[i - channels] < 0 && samples[i] >= 0;
    return rising * double(rate) * channels / double(samples.size());
}

struct DecodeCase {
    const char* name;
    std::function<QString()> make;
    int channels;
    qint64 toleranceFrames; // one block of the codec; 1 for rounding in the resampler
};

const double toneSeconds = 1.5;
const qint64 toneFrames = qint64(toneSeconds * rate);

class Decoding : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(Decoding, GivesTheWholeToneAt44100HzWithTheFileChannels)
{
    const DecodeCase& c = GetParam();
    AudioFileDecoder decoder(c.make());
    EXPECT_EQ(decoder.channels(), c.channels);
    EXPECT_NEAR(decoder.estimatedDurationMs(), toneSeconds * 1000, 100);

    const qint64 blockSize = 1000;
    const Decoded all = decodeAll(decoder, blockSize);
    const qint64 frames = qint64(all.samples.size()) / c.channels;
    EXPECT_NEAR(frames, toneFrames, c.toleranceFrames);
    EXPECT_EQ(decoder.framesDecoded(), frames);
    EXPECT_TRUE(decoder.atEnd());
    ASSERT_FALSE(all.blockFrames.empty());
    for (std::size_t i = 0; i + 1 < all.blockFrames.size(); ++i)
        ASSERT_EQ(all.blockFrames[i], blockSize) << "a short block before the end, block " << i;
    EXPECT_NEAR(frequencyHz(all.samples, c.channels), 1000, 20);
}

INSTANTIATE_TEST_SUITE_P(Table, Decoding,
    ::testing::Values(
        DecodeCase {"WavMono",
            [] { return TestMedia::tone("mono.wav", toneSeconds, rate, 1, "pcm_s16le"); }, 1, 0},
        DecodeCase {"WavStereo48k",
            [] { return TestMedia::tone("stereo48k.wav", toneSeconds, 48000, 2, "pcm_s16le"); }, 2,
            1},
        DecodeCase {"WavU8Mono22k",
            [] { return TestMedia::tone("u8.wav", toneSeconds, 22050, 1, "pcm_u8"); }, 1, 1},
        DecodeCase {"WavFloatSixChannels",
            [] { return TestMedia::tone("six.wav", toneSeconds, rate, 6, "pcm_f32le"); }, 2, 0},
        DecodeCase {"Mp3Stereo",
            [] { return TestMedia::tone("tone.mp3", toneSeconds, rate, 2, "libmp3lame"); }, 2,
            1152},
        DecodeCase {"Mp3Mono",
            [] { return TestMedia::tone("mono.mp3", toneSeconds, rate, 1, "libmp3lame"); }, 1,
            1152},
        DecodeCase {"WmaStereo",
            [] { return TestMedia::tone("tone.wma", toneSeconds, rate, 2, "wmav2"); }, 2, 2048},
        DecodeCase {"WmaMono",
            [] { return TestMedia::tone("mono.wma", toneSeconds, rate, 1, "wmav2"); }, 1, 2048},
        DecodeCase {"WavLowestRate",
            [] { return TestMedia::tone("low.wav", toneSeconds, 8000, 1, "pcm_s16le"); }, 1, 1},
        DecodeCase {"WavHighestRateMostChannels",
            [] { return TestMedia::tone("high.wav", toneSeconds, 192000, 8, "pcm_s16le"); }, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodingBlocks, NothingIsAskedForNothingIsGiven)
{
    AudioFileDecoder decoder(TestMedia::tone("mono.wav", toneSeconds, rate, 1, "pcm_s16le"));
    EXPECT_TRUE(decoder.decode(0).empty());
    EXPECT_TRUE(decoder.decode(-5).empty());
    EXPECT_EQ(decoder.framesDecoded(), 0);
    EXPECT_FALSE(decoder.atEnd());
}

TEST(DecodingBlocks, NameWithAColonIsAPlainFile)
{
    const QFileInfo file(TestMedia::tone("cq:general.wav", 0.2, rate, 1, "pcm_s16le"));
    const QString previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(file.path()));
    std::optional<AudioFileDecoder> decoder;
    EXPECT_NO_THROW(decoder.emplace(file.fileName()));
    QDir::setCurrent(previousDir);
    ASSERT_TRUE(decoder);
    decodeAll(*decoder, 4096);
    EXPECT_EQ(decoder->framesDecoded(), qint64(0.2 * rate));
}

TEST(DecodingBlocks, MilliSecondsRoundUpSoAnyAudioLastsAtLeastOne)
{
    EXPECT_EQ(AudioFileDecoder::framesToMs(0), 0);
    EXPECT_EQ(AudioFileDecoder::framesToMs(1), 1);
    EXPECT_EQ(AudioFileDecoder::framesToMs(441), 10);
    EXPECT_EQ(AudioFileDecoder::framesToMs(442), 11);
}

TEST(HeaderlessVbrMp3, EstimateIsOffButTheDecodedLengthIsTrue)
{
    AudioFileDecoder decoder(TestMedia::headerlessVbrMp3("vbr.mp3", true, 1.5));
    const qint64 trueFrames = 3 * rate;
    EXPECT_GT(std::abs(decoder.estimatedDurationMs() - 3000), 500);
    decodeAll(decoder, 4096);
    const qint64 encoderDelay = 1105; // no header tells the decoder to trim it
    EXPECT_NEAR(decoder.framesDecoded(), trueFrames, 1152 + encoderDelay);
}

QByteArray randomBytes(qint64 size)
{
    std::mt19937_64 generator(20240611);
    QByteArray bytes(size, Qt::Uninitialized);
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
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << formatTag << channels << rate << quint32(rate * channels * 2)
        << quint16(channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    return header;
}

constexpr quint16 pcmTag = 1;

// A WAV of noise whose header declares the given rate and channel count.
QString wavDeclaring(const QString& name, quint32 declaredRate, quint16 channels)
{
    const QByteArray samples = randomBytes(64 * 1024);
    return TestMedia::bytes(
        name, wavHeader(pcmTag, channels, declaredRate, samples.size()) + samples);
}

QString truncatedMp3()
{
    QFile whole(TestMedia::tone("whole.mp3", 1.0, rate, 2, "libmp3lame"));
    EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
    return TestMedia::bytes("truncated.mp3", whole.read(200));
}

QString fifoNamedMp3()
{
    const QString path = TestMedia::missing("fifo.mp3");
    if (!QFileInfo::exists(path)) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    return path;
}

QString folderNamedMp3()
{
    const QString path = TestMedia::missing("folder.mp3");
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

// 100 MB of noise behind a header with a format tag that names no codec.
QString hugeFileWithWrongFormatTag()
{
    const qint64 size = 100 << 20;
    return TestMedia::bytes(
        "huge.wav", wavHeader(0x7a7a, 2, rate, quint32(size)) + randomBytes(size));
}

// Whether opening stays within its bounds: the wall time and the growth of the peak memory.
class OpeningCost {
public:
    OpeningCost()
    {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        resetPeak_ = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
        baselineKb_ = statusKb("VmRSS:");
        elapsed_.start();
    }
    qint64 elapsedMs() const { return elapsed_.elapsed(); }
    // -1 where the kernel cannot reset the peak.
    qint64 peakGrowthKb() const { return resetPeak_ ? statusKb("VmHWM:") - baselineKb_ : -1; }

private:
    static qint64 statusKb(const QByteArray& field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }

    QElapsedTimer elapsed_;
    bool resetPeak_ = false;
    qint64 baselineKb_ = 0;
};

constexpr qint64 openingBoundMs = 100;
constexpr qint64 openingBoundKb = 50 * 1024;

struct FailureCase {
    const char* name;
    std::function<QString()> make;
};

class OpeningFailure : public ::testing::TestWithParam<FailureCase> { };

TEST_P(OpeningFailure, RaisesNamingTheFileQuicklyAndWithinLittleMemory)
{
    const QString path = GetParam().make();
    WithoutRootFileAccess asOperator;
    std::optional<platform::Error> failure;
    const OpeningCost cost;
    try {
        AudioFileDecoder decoder(path);
    } catch (const platform::Error& error) {
        failure = error;
    }
    const qint64 elapsedMs = cost.elapsedMs();
    const qint64 peakGrowthKb = cost.peakGrowthKb();
    ASSERT_TRUE(failure) << "opened " << path.toStdString();
    EXPECT_TRUE(failure->text().contains(QDir::toNativeSeparators(path))) << failure->what();
    EXPECT_LT(elapsedMs, openingBoundMs) << failure->what();
    EXPECT_LT(peakGrowthKb, openingBoundKb) << failure->what();
}

QString unreadableTone()
{
    const QString path = TestMedia::tone("unreadable.wav", 0.2, rate, 1, "pcm_s16le");
    QFile::setPermissions(path, QFile::Permissions());
    return path;
}

QString headerOnlyWav()
{
    QFile whole(TestMedia::tone("whole.wav", 0.2, rate, 1, "pcm_s16le"));
    EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
    return TestMedia::bytes("header-only.wav", whole.read(44));
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningFailure,
    ::testing::Values(FailureCase {"Missing", [] { return TestMedia::missing("nowhere.mp3"); }},
        FailureCase {"Unreadable", unreadableTone},
        FailureCase {"Empty", [] { return TestMedia::bytes("empty.mp3", {}); }},
        FailureCase {"TruncatedMp3", truncatedMp3},
        FailureCase {"RandomBytesNamedMp3",
            [] { return TestMedia::bytes("random.mp3", randomBytes(64 * 1024)); }},
        FailureCase {
            "TextNamedMp3", [] { return TestMedia::bytes("text.mp3", "not audio at all\n"); }},
        FailureCase {
            "TextNamedWma", [] { return TestMedia::bytes("text.wma", "not audio at all\n"); }},
        FailureCase {"ImageWithoutAudio",
            [] {
                return TestMedia::file(
                    "picture.png", {"-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1"});
            }},
        FailureCase {"WavHeaderWithoutSamples", headerOnlyWav},
        FailureCase {"WavLyingDataSize",
            [] { return TestMedia::bytes("lying.wav", wavHeader(pcmTag, 2, rate, 0xfffffff0)); }},
        FailureCase {"WavRate0", [] { return wavDeclaring("rate0.wav", 0, 2); }},
        FailureCase {"WavRate1", [] { return wavDeclaring("rate1.wav", 1, 2); }},
        FailureCase {"WavBelowTheLowestRate", [] { return wavDeclaring("rate7999.wav", 7999, 1); }},
        FailureCase {
            "WavAboveTheHighestRate", [] { return wavDeclaring("rate192001.wav", 192001, 1); }},
        FailureCase {"WavNoChannels", [] { return wavDeclaring("channels0.wav", rate, 0); }},
        FailureCase {"WavNineChannels", [] { return wavDeclaring("channels9.wav", rate, 9); }},
        FailureCase {"FifoNamedMp3", fifoNamedMp3}, FailureCase {"FolderNamedMp3", folderNamedMp3},
        FailureCase {"HugeFileWithWrongFormatTag", hugeFileWithWrongFormatTag}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
