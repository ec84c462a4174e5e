#include "FakeStation.h"
#include "PrivatePulse.h"
#include "Recorder.h"
#include "Signals.h"
#include "console/MainWindow.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioFileDecoder.h"
#include "platform/audio/DeviceCombo.h"
#include "platform/audio/PulseAudioBackend.h"
#include "platform/audio/SanitizerSlowdown.h"
#include "platform/ui/Clock.h"
#include "recorder/RecorderWindow.h"

#include <QAction>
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

// The level of a steady tone over a span: a high percentile of its 10 ms windows, so that the
// gaps a busy machine leaves in real-time audio do not count.
double toneLevelDb(const std::vector<Sample>& mono, testsignal::Span span)
{
    std::vector<double> windows;
    constexpr std::size_t window = sampleRate / 100;
    for (std::size_t at = span.first; at + window <= span.end; at += window)
        windows.push_back(testsignal::rms(std::span(mono).subspan(at, window)));
    std::sort(windows.begin(), windows.end());
    const double rms = windows.empty() ? 0.0 : windows[windows.size() * 9 / 10];
    return testsignal::decibels(rms / (toneAmplitude / std::numbers::sqrt2));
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
        ui().recorderAction->trigger();
    }
    void TearDown() override { stopStation(); }

    RecorderWindow& recorder() { return windows->recorder(); }
    // The recorder's combos as the operator leaves them.
    void chooseDevices(const QString& input, const QString& output)
    {
        recorder().inputDeviceCombo->setCurrentText(input);
        recorder().onInputDeviceComboExited();
        recorder().outputDeviceCombo->setCurrentText(output);
        recorder().onOutputDeviceComboExited();
    }
    // Waits, serving the event loop, until a monitor hears.
    static bool waitForListening(const ::Recorder& monitor)
    {
        return QTest::qWaitFor([&] { return monitor.frames() > 0; }, 10000 * sanitizerSlowdown);
    }
    // Waits, serving the event loop, until the tone has passed through a monitor.
    static bool waitForTonePassing(const ::Recorder& monitor)
    {
        return QTest::qWaitFor(
            [&] {
                const auto heard = monitor.samples();
                const auto span = testsignal::loudSpan(heard, 1000);
                return span.frames() >= toneFrames - testsignal::framesOf(100 * sanitizerSlowdown)
                    && span.end + 13230 < heard.size();
            },
            10000 * sanitizerSlowdown);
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
    ASSERT_TRUE(waitForListening(heard));

    const QString file = QDir(workDir()).filePath("tone.wav");
    fileDialogs.chooseNext(file);
    recorder().recordButton->click();
    recorder().recordButton->click();
    pulse.play("radio", bytesOf(testsignal::sine(1000, toneAmplitude, toneFrames)));
    ASSERT_TRUE(pulse.waitForPlayers());
    ASSERT_TRUE(waitForTonePassing(heard));
    recorder().stopButton->click();

    // The tone as the server delivered it, gaps of a busy machine included.
    const auto delivered = testsignal::loudSpan(heard.samples(), 1000);
    const auto recorded = firstChannelOf(file);
    const auto span = testsignal::loudSpan(recorded, 1000);
    EXPECT_NEAR(double(span.frames()), double(delivered.frames()), 0.050 * sampleRate);
    EXPECT_NEAR(toneLevelDb(recorded, span), 0.0, 1.0);

    radioMonitor.stop();
    ::Recorder played;
    played.connectInput(&radioMonitor);
    radioMonitor.start();
    ASSERT_TRUE(waitForListening(played));
    recorder().playButton->click();
    ASSERT_TRUE(waitForTonePassing(played));
    const auto playback = played.samples();
    const auto playedSpan = testsignal::loudSpan(playback, 1000);
    // Played in real time: a busy machine may stretch it by a gap, and a stall of the player
    // loses what then comes too late for the output's delay bound, but no more.
    EXPECT_GE(playedSpan.frames(), toneFrames - testsignal::framesOf(150 * sanitizerSlowdown));
    EXPECT_NEAR(toneLevelDb(playback, playedSpan), 0.0, 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder().playButton->isEnabled(); }, 5000));
}

} // namespace
