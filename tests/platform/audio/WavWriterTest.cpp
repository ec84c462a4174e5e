/*
 * Tests WavWriter fed by an AudioCapture on a FakeAudio backend. The fixture connects the writer
 * to the capture and names the file; a test enables the writer, feeds samples for the "Default"
 * device and ends the recording. The file is then checked byte for byte against a 46-byte header
 * and the little-endian samples, or decoded back. Cases cover exact lengths, ending by disabling,
 * destruction or a dropped capture, a header kept current while recording, a full disk, and a file
 * that cannot be created.
 */
#include "platform/audio/WavWriter.h"
#include "EventLog.h"
#include "FakeAudio.h"
#include "FileSizeLimit.h"
#include "Signals.h"
#include "WithoutRootFileAccess.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioFileDecoder.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/ui/Error.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// 12 bytes of RIFF header, 8 of fmt chunk header, 18 of fmt body and 8 of data chunk header.
constexpr qsizetype headerBytes = 46;

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The header every recording must carry for its data size.
QByteArray expectedHeader(quint32 dataBytes)
{
    // The RIFF size counts everything after its own first 8 bytes: 46 - 8 = 38 plus the data. For
    // 1 frame that is 38 + 4 = 42.
    return "RIFF" + le32(38 + dataBytes) + "WAVE"
        + QByteArray::fromHex("666d7420" // "fmt "
                              "12000000" // 18 bytes follow
                              "0100" // PCM
                              "0200" // 2 channels
                              "44ac0000" // 44100 Hz
                              "10b10200" // 176400 bytes/s
                              "0400" // 4 bytes a frame
                              "1000" // 16 bits
                              "0000") // no extra format bytes
        + "data" + le32(dataBytes);
}

QByteArray littleEndianBytes(const std::vector<Sample>& samples)
{
    QByteArray bytes;
    for (Sample s : samples)
        bytes += QByteArray(reinterpret_cast<const char*>(&s), 2); // the machine is little-endian
    return bytes;
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<qint16> decodeAll(const QString& name)
{
    AudioFileDecoder decoder(name);
    std::vector<qint16> all;
    // decode returns an empty block at the end of the file, which ends the loop.
    for (std::vector<qint16> block; !(block = decoder.decode(4096)).empty();)
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

class WavWriting : public ::testing::Test {
protected:
    void SetUp() override
    {
        AudioBackends::install(&audio);
        writer = std::make_unique<WavWriter>();
        writer->connectInput(&capture);
        writer->setFileName(path);
        capture.start();
    }
    void TearDown() override
    {
        // The writer is destroyed first, while the capture it listens to still exists.
        writer.reset();
        capture.stop();
        AudioBackends::install(nullptr);
    }

    void feed(const std::vector<Sample>& samples) { audio.feed("Default", samples); }

    // Waits until the file on disk says it holds `dataBytes`.
    bool waitForHeaderSaying(quint32 dataBytes)
    {
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            // Only the header is compared, since data may still be being written.
            if (readFile(path).left(headerBytes) == expectedHeader(dataBytes))
                return true;
            QThread::msleep(10);
        }
        return false;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("message.wav");
    EventLog log;
    FakeAudio audio {log};
    AudioCapture capture;
    std::unique_ptr<WavWriter> writer;
};

struct Recording {
    const char* name;
    std::size_t frames; // fed while the device works
    bool deviceFails; // then the server drops the capture, and more is fed in vain
    bool endedByDestruction; // instead of disabling
};

class RecordingLengths : public WavWriting, public ::testing::WithParamInterface<Recording> { };

TEST_P(RecordingLengths, MakeAWavFileOfExactlyTheFramesRecorded)
{
    const Recording& r = GetParam();
    QFile older(path);
    // An older, larger file already lies at the path. The whole remainder is compared with the new
    // samples below, so any leftover bytes of it would fail the test.
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.resize(500000));
    older.close();
    const auto samples = testsignal::sine(440, 12000, r.frames);

    writer->setEnabled(true);
    feed(samples);
    if (r.deviceFails) {
        audio.dropStreams();
        // Fed after the drop, so none of these 555 samples may reach the file.
        feed(testsignal::constant(555, 1000));
    }
    if (r.endedByDestruction)
        writer.reset();
    else
        writer->setEnabled(false);

    const QByteArray file = readFile(path);
    // 4 bytes a frame: 16-bit stereo. OneSecond gives 44100 * 4 = 176400 data bytes.
    const quint32 dataBytes = quint32(r.frames * 4);
    EXPECT_EQ(file.left(headerBytes).toHex(), expectedHeader(dataBytes).toHex());
    EXPECT_EQ(file.mid(headerBytes), littleEndianBytes(samples));
}

INSTANTIATE_TEST_SUITE_P(WavWriter, RecordingLengths,
    ::testing::Values(Recording {"NoFrame", 0, false, false},
        Recording {"OneFrame", 1, false, false}, Recording {"OneSecond", 44100, false, false},
        Recording {"CaptureDropped", 3000, true, false},
        Recording {"WriterDestroyed", 4410, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavWriting, FFmpegReadsTheRecordingBackWithItsLength)
{
    const auto samples = testsignal::sine(1000, 8000, 44100);
    writer->setEnabled(true);
    feed(samples);
    writer->setEnabled(false);

    AudioFileDecoder decoder(path);
    EXPECT_EQ(decoder.channels(), 2);
    EXPECT_NEAR(double(decoder.estimatedDurationMs()), 1000.0, 1.0);
    EXPECT_EQ(decodeAll(path), samples);
}

TEST_F(WavWriting, TheFileIsCompleteWhileStillRecording)
{
    writer->setEnabled(true);
    feed(testsignal::constant(1000, 22050));
    // The header has to say 88200 data bytes while the writer is still enabled, and the file must
    // decode to that much.
    ASSERT_TRUE(waitForHeaderSaying(22050 * 4));
    EXPECT_EQ(decodeAll(path).size(), 22050u * 2);

    feed(testsignal::constant(-1000, 100));
    writer->setEnabled(false);
    // 46 + 22150 * 4 = 88646 bytes once both feeds are written.
    EXPECT_EQ(readFile(path).size(), headerBytes + 22150 * 4);
}

TEST_F(WavWriting, AFullDiskEndsTheRecordingWithTheFramesWrittenAndSaysSo)
{
    // Room for 1000 frames and half of the next one.
    const FileSizeLimit disk(headerBytes + 1000 * 4 + 2);
    QSignalSpy failed(writer.get(), &WavWriter::failed);
    const auto samples = testsignal::sine(440, 12000, 3000);

    writer->setEnabled(true);
    feed(samples);
    ASSERT_TRUE(failed.wait(5000 * sanitizerSlowdown));
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(
        QStringLiteral("Cannot write the recording \"%1\": ").arg(path)));
    feed(samples); // the recording has ended
    writer->setEnabled(false);

    const QByteArray file = readFile(path);
    // The half frame that fit on the disk is not kept: 1000 whole frames, 4000 data bytes.
    EXPECT_EQ(file.left(headerBytes), expectedHeader(4000));
    EXPECT_EQ(file.mid(headerBytes), littleEndianBytes(samples).left(4000));
    // 1000 stereo frames decode to 2000 samples.
    EXPECT_EQ(decodeAll(path).size(), 2000u);
    // Delivers any queued second failed signal before counting them.
    QCoreApplication::processEvents();
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(WavWriting, AFileThatCannotBeCreatedRaisesAndRecordsNothing)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    WithoutRootFileAccess asOperator;
    try {
        writer->setEnabled(true);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.text().startsWith(
            QStringLiteral("Cannot write the recording \"%1\": ").arg(path)));
    }
    // A failed enable leaves the writer disabled and no file behind.
    EXPECT_FALSE(writer->isEnabled());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
