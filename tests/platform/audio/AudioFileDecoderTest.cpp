/*
 * Exercises the file decoder against generated media. Each case must decode to the fixed output
 * rate with the expected channel count, in blocks of the requested size, with the right length and
 * pitch. A second group covers block-size edge cases, a relative file name containing a colon,
 * millisecond rounding and the duration estimate of an MP3 without a header. The last group opens
 * broken, unreadable or out-of-range files. Each must raise an error naming the path, while
 * staying within bounds on thread CPU time and on peak memory growth read from /proc.
 */
#include "platform/audio/AudioFileDecoder.h"
#include "TestMedia.h"
#include "WithoutRootFileAccess.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/ui/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::AudioFileDecoder;

constexpr int rate = AudioFileDecoder::sampleRate;

struct Decoded {
    std::vector<qint16> samples;
    std::vector<qint64> blockFrames;
};

// Pulls blocks until decode returns an empty one. It records each block's frame count (samples
// divided by channels) and appends the interleaved samples, so the caller can check both the total
// and the block sizes.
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
    // Counts frames where channel 0 goes from negative to non-negative, then divides by the
    // duration, samples.size() / channels / rate seconds. For 1.5 s of a 1000 Hz mono tone at
    // 44100 Hz, about 1500 crossings over 66150 samples give 1500 × 44100 / 66150 = 1000.
    int rising = 0;
    for (std::size_t i = channels; i < samples.size(); i += channels)
        rising += samples[i - channels] < 0 && samples[i] >= 0;
    return rising * double(rate) * channels / double(samples.size());
}

struct DecodeCase {
    const char* name;
    std::function<QString()> make;
    // These are the channels the decoder yields, not the file's: the six- and eight-channel files
    // are expected as 2.
    int channels;
    qint64 toleranceFrames; // one block of the codec; 1 for rounding in the resampler
};

const double toneSeconds = 1.5;
// 66150 frames at 44100 Hz.
const qint64 toneFrames = qint64(toneSeconds * rate);

class Decoding : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(Decoding, GivesTheWholeToneAt44100HzWithTheFileChannels)
{
    const DecodeCase& c = GetParam();
    AudioFileDecoder decoder(c.make());
    EXPECT_EQ(decoder.channels(), c.channels);
    // The estimate may be off by up to 100 ms of the 1500 ms tone.
    EXPECT_NEAR(decoder.estimatedDurationMs(), toneSeconds * 1000, 100);

    const qint64 blockSize = 1000;
    const Decoded all = decodeAll(decoder, blockSize);
    const qint64 frames = qint64(all.samples.size()) / c.channels;
    EXPECT_NEAR(frames, toneFrames, c.toleranceFrames);
    EXPECT_EQ(decoder.framesDecoded(), frames);
    EXPECT_TRUE(decoder.atEnd());
    ASSERT_FALSE(all.blockFrames.empty());
    // Only the last block may be short. Every earlier one must carry exactly blockSize frames,
    // even when the codec's own frames have another length or the audio is resampled.
    for (std::size_t i = 0; i + 1 < all.blockFrames.size(); ++i)
        ASSERT_EQ(all.blockFrames[i], blockSize) << "a short block before the end, block " << i;
    // The tone must land within 20 Hz of the generated 1000 Hz, so resampling kept the pitch.
    EXPECT_NEAR(frequencyHz(all.samples, c.channels), 1000, 20);
}

// The tolerance is 0 for PCM already at the output rate and 1 frame for resampled rates. Lossy
// files get one codec block: 1152 for MP3, 2048 for WMA.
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
    // A zero or negative request returns nothing without reading. No frames count as decoded and
    // the decoder is not at its end.
    EXPECT_TRUE(decoder.decode(0).empty());
    EXPECT_TRUE(decoder.decode(-5).empty());
    EXPECT_EQ(decoder.framesDecoded(), 0);
    EXPECT_FALSE(decoder.atEnd());
}

TEST(DecodingBlocks, NameWithAColonIsAPlainFile)
{
    const QFileInfo file(TestMedia::tone("cq:general.wav", 0.2, rate, 1, "pcm_s16le"));
    const QString previousDir = QDir::currentPath();
    // Changing into the file's directory lets the decoder get the bare name, whose part before the
    // colon could pass for a scheme rather than a path.
    ASSERT_TRUE(QDir::setCurrent(file.path()));
    std::optional<AudioFileDecoder> decoder;
    EXPECT_NO_THROW(decoder.emplace(file.fileName()));
    // The directory is restored before the next ASSERT, which would otherwise return and leave it
    // changed for later tests.
    QDir::setCurrent(previousDir);
    ASSERT_TRUE(decoder);
    decodeAll(*decoder, 4096);
    // 0.2 s at 44100 Hz is exactly 8820 frames.
    EXPECT_EQ(decoder->framesDecoded(), qint64(0.2 * rate));
}

TEST(DecodingBlocks, MilliSecondsRoundUpSoAnyAudioLastsAtLeastOne)
{
    // framesToMs rounds up. 441 frames are exactly 10 ms, while 442 frames, 10.02 ms, become 11.
    EXPECT_EQ(AudioFileDecoder::framesToMs(0), 0);
    EXPECT_EQ(AudioFileDecoder::framesToMs(1), 1);
    EXPECT_EQ(AudioFileDecoder::framesToMs(441), 10);
    EXPECT_EQ(AudioFileDecoder::framesToMs(442), 11);
}

TEST(HeaderlessVbrMp3, EstimateIsOffButTheDecodedLengthIsTrue)
{
    AudioFileDecoder decoder(TestMedia::headerlessVbrMp3("vbr.mp3", true, 1.5));
    // The decoded length is 3 s, yet the estimate made without a header is more than 500 ms off
    // it.
    const qint64 trueFrames = 3 * rate;
    EXPECT_GT(std::abs(decoder.estimatedDurationMs() - 3000), 500);
    decodeAll(decoder, 4096);
    const qint64 encoderDelay = 1105; // no header tells the decoder to trim it
    // The allowed error is one MP3 frame of 1152 plus the untrimmed delay.
    EXPECT_NEAR(decoder.framesDecoded(), trueFrames, 1152 + encoderDelay);
}

// Whether opening stays within its bounds: the time of the thread (a busy machine adds its own
// to the wall time) and the growth of the peak memory.
class OpeningCost {
public:
    // Writing 5 to clear_refs resets the kernel's peak resident size to the current one, and
    // resetPeak_ records whether that worked. The CPU clock is read last, so reading /proc here is
    // not counted.
    OpeningCost()
    {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        resetPeak_ = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
        baselineKb_ = statusKb("VmRSS:");
        cpuStartMs_ = threadCpuMs();
    }
    qint64 cpuMs() const { return threadCpuMs() - cpuStartMs_; }
    // -1 where the kernel cannot reset the peak.
    qint64 peakGrowthKb() const { return resetPeak_ ? statusKb("VmHWM:") - baselineKb_ : -1; }

private:
    // Folds the thread clock's seconds and nanoseconds into whole milliseconds, truncating the
    // nanoseconds.
    static qint64 threadCpuMs()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }
    // Finds the line starting with field, such as "VmRSS:   1234 kB", and returns its first number
    // in kB. An unreadable file or a missing field gives 0.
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

    qint64 cpuStartMs_ = 0;
    bool resetPeak_ = false;
    qint64 baselineKb_ = 0;
};

// The CPU bound grows with the slowdown factor of sanitized builds. The memory bound is 50 MiB.
constexpr qint64 openingBoundMs = 100 * platform::sanitizerSlowdown;
constexpr qint64 openingBoundKb = 50 * 1024;

using FailureCase = TestMedia::HostileFile;

class OpeningFailure : public ::testing::TestWithParam<FailureCase> { };

TEST_P(OpeningFailure, RaisesNamingTheFileQuicklyAndWithinLittleMemory)
{
    const QString path = GetParam().make();
    WithoutRootFileAccess asOperator;
    std::optional<platform::Error> failure;
    // Made after the file is written and just before the opening, so only the decoder's
    // constructor is measured.
    const OpeningCost cost;
    try {
        AudioFileDecoder decoder(path);
    } catch (const platform::Error& error) {
        failure = error;
    }
    // Both readings are taken before any assertion, so building failure messages is not counted.
    const qint64 cpuMs = cost.cpuMs();
    const qint64 peakGrowthKb = cost.peakGrowthKb();
    ASSERT_TRUE(failure) << "opened " << path.toStdString();
    // The path is compared with native separators, the form the message must show.
    EXPECT_TRUE(failure->text().contains(QDir::toNativeSeparators(path))) << failure->what();
    EXPECT_LT(cpuMs, openingBoundMs) << failure->what();
    EXPECT_LT(peakGrowthKb, openingBoundKb) << failure->what();
}

QString unreadableTone()
{
    const QString path = TestMedia::tone("unreadable.wav", 0.2, rate, 1, "pcm_s16le");
    // Empty permissions make the file unreadable even to its owner.
    QFile::setPermissions(path, QFile::Permissions());
    return path;
}

QString headerOnlyWav()
{
    QFile whole(TestMedia::tone("whole.wav", 0.2, rate, 1, "pcm_s16le"));
    EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
    // A canonical PCM WAV has a 44-byte header, so this copy declares audio but holds no samples.
    return TestMedia::bytes("header-only.wav", whole.read(44));
}

// The out-of-range cases sit one step past the lowest rate of 8000 Hz, the highest of 192000 Hz
// and the eight channels that still decode. TestMedia's shared hostile files are appended after
// them.
std::vector<FailureCase> failures()
{
    std::vector<FailureCase> all {{"Missing", [] { return TestMedia::missing("nowhere.mp3"); }},
        {"Unreadable", unreadableTone},
        {"TextNamedWma", [] { return TestMedia::bytes("text.wma", "not audio at all\n"); }},
        {"ImageWithoutAudio",
            [] {
                return TestMedia::file(
                    "picture.png", {"-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1"});
            }},
        {"WavHeaderWithoutSamples", headerOnlyWav},
        {"WavBelowTheLowestRate", [] { return TestMedia::wavDeclaring("r7999.wav", 7999, 1); }},
        {"WavAboveTheHighestRate",
            [] { return TestMedia::wavDeclaring("r192001.wav", 192001, 1); }},
        {"WavNineChannels", [] { return TestMedia::wavDeclaring("c9.wav", rate, 9); }}};
    const std::vector<FailureCase>& hostile = TestMedia::hostileFiles();
    all.insert(all.end(), hostile.begin(), hostile.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningFailure, ::testing::ValuesIn(failures()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
