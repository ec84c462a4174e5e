#include "FakeStation.h"
#include "PrivatePulse.h"
#include "Recorder.h"
#include "Signals.h"
#include "console/MainWindow.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioFileDecoder.h"
#include "platform/audio/PulseAudioBackend.h"
#include "platform/ui/Clock.h"
#include "recorder/RecorderWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr double toneAmplitude = 8231; // -12 dBFS
constexpr std::size_t toneFrames = 3 * sampleRate;

QByteArray bytesOf(const std::vector<Sample>& samples)
{
    return QByteArray(
        reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(Sample)));
}

std::vector<Sample> firstChannelOf(const QString& fileName)
{
    AudioFileDecoder decoder(fileName);
    std::vector<qint16> all;
    for (std::vector<qint16> block; !(block = decoder.decode(4096)).empty();)
        all.insert(all.end(), block.begin(), block.end());
    return testsignal::channel(all, 0);
}

// The program on a private sound server, in real time; the serial ports stay fake.
class RecorderOnPulse : public ::testing::Test, public FakeStation {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pulse.failure(), "");
        backend = std::make_unique<PulseAudioBackend>();
        AudioBackends::install(backend.get());
        Clocks::install(&realClock);
        startWith("AudioIn=" + PrivatePulse::microphone.toUtf8() + "\r\n");
        station().recorderAction->trigger();
    }
    void TearDown() override { stopStation(); }

    RecorderWindow& recorder() { return *recorderWindow; }
    // The recorder's combos as the operator leaves them.
    void chooseDevices(const QString& input, const QString& output)
    {
        recorder().inputDeviceCombo->setCurrentText(input);
        recorder().onInputDeviceComboExited();
        recorder().outputDeviceCombo->setCurrentText(output);
        recorder().onOutputDeviceComboExited();
    }
    // Waits, serving the event loop, until the tone has passed through a monitor.
    bool waitForTonePassing(const ::Recorder& monitor)
    {
        return QTest::qWaitFor(
            [&] {
                const auto heard = monitor.samples();
                const auto span = testsignal::loudSpan(heard, 1000);
                return span.frames() >= toneFrames - 4410 && span.end + 4410 < heard.size();
            },
            10000);
    }

    PrivatePulse pulse;
    std::unique_ptr<PulseAudioBackend> backend;
    QtClock realClock;
};

TEST_F(RecorderOnPulse, RecordsAToneAtItsLevelAndLengthAndPlaysItToTheChosenOutput)
{
    chooseDevices(PrivatePulse::monitorOf(PrivatePulse::radio), PrivatePulse::radio);
    AudioCapture radioMonitor;
    ::Recorder heard;
    heard.connectInput(&radioMonitor);
    radioMonitor.setDeviceName(PrivatePulse::monitorOf(PrivatePulse::radio));
    radioMonitor.start();

    const QString file = QDir(workDir()).filePath("tone.wav");
    fileDialogs.chooseNext(file);
    recorder().recordButton->click();
    recorder().recordButton->click();
    pulse.play("radio", bytesOf(testsignal::sine(1000, toneAmplitude, toneFrames)));
    ASSERT_TRUE(pulse.waitForPlayers());
    ASSERT_TRUE(waitForTonePassing(heard));
    recorder().stopButton->click();

    const auto recorded = firstChannelOf(file);
    const auto span = testsignal::loudSpan(recorded, 1000);
    EXPECT_NEAR(double(span.frames()), double(toneFrames), 0.050 * sampleRate);
    EXPECT_NEAR(testsignal::decibels(testsignal::steadyRms(recorded, span.first, span.end)
                    / (toneAmplitude / std::numbers::sqrt2)),
        0.0, 1.0);

    radioMonitor.stop();
    ::Recorder played;
    played.connectInput(&radioMonitor);
    radioMonitor.start();
    recorder().playButton->click();
    ASSERT_TRUE(waitForTonePassing(played));
    const auto playback = played.samples();
    const auto playedSpan = testsignal::loudSpan(playback, 1000);
    // Played in real time: a busy machine may stretch it by a gap, never shorten it.
    EXPECT_GE(double(playedSpan.frames()), double(toneFrames) - 0.050 * sampleRate);
    EXPECT_NEAR(
        testsignal::decibels(testsignal::steadyRms(playback, playedSpan.first, playedSpan.end)
            / (toneAmplitude / std::numbers::sqrt2)),
        0.0, 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder().playButton->isEnabled(); }, 5000));
}

} // namespace
