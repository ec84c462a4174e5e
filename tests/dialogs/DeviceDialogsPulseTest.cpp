/*
 * Runs the program against a private PulseAudio server. Besides the server's own sinks and
 * microphone, SetUp adds a null "feed" sink and a source remapped from its monitor, then installs
 * a PulseAudioBackend. The test picks the remapped source as input and the radio sink as output in
 * the audio devices dialog. It then plays a tone into the feed sink and listens on the monitors of
 * the radio and the speakers, expecting the tone on the radio only. Finally it restarts the
 * station and checks that the radio output is still chosen, in the station, in the server's stream
 * and in Config.cfg.
 */
#include "../platform/audio/Recorder.h"
#include "../platform/audio/Signals.h"
#include "NamedWidgets.h"
#include "PrivatePulse.h"
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/DeviceCombo.h"
#include "platform/audio/PulseAudioBackend.h"
#include "station/Station.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString feed = QStringLiteral("Vexolan Feed");
const QString remappedMicrophone = QStringLiteral("Vexolan Remapped Mic");

// The whole program on a private sound server: besides its two sinks and its microphone, a
// "feed" sink whose monitor is remapped into a source that serves as the microphone.
class DeviceDialogsOnPulse : public StationFixture {
protected:
    void SetUp() override
    {
        // An empty failure text means the private server started; otherwise nothing below can run.
        ASSERT_EQ(pulse.failure(), "");
        ASSERT_FALSE(pulse
                         .pactl({"load-module", "module-null-sink", "sink_name=feed",
                             "sink_properties=\"device.description='" + feed + "'\""})
                         .isEmpty());
        ASSERT_FALSE(
            pulse
                .pactl({"load-module", "module-remap-source", "master=feed.monitor",
                    "source_name=remapped",
                    "source_properties=\"device.description='" + remappedMicrophone + "'\""})
                .isEmpty());
        backend = std::make_unique<platform::PulseAudioBackend>();
        platform::AudioBackends::install(backend.get());
    }
    // Stops the station before the fixture's members are destroyed in reverse order of
    // declaration: backend first, then the private server.
    void TearDown() override { stopStation(); }

    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
    static std::size_t loudFrames(const std::vector<platform::Sample>& mono, int threshold)
    {
        // Counts the samples whose magnitude is above the threshold.
        return static_cast<std::size_t>(std::count_if(mono.begin(), mono.end(),
            [threshold](platform::Sample sample) { return std::abs(int {sample}) > threshold; }));
    }
    // A listener on a sink's monitor.
    struct Listener {
        // The recorder is connected before the capture starts, so it gets the first delivered
        // block.
        explicit Listener(const QString& sink)
        {
            capture.setDeviceName(PrivatePulse::monitorOf(sink));
            recorder.connectInput(&capture);
            capture.start();
        }
        platform::AudioCapture capture;
        Recorder recorder;
    };

    PrivatePulse pulse;
    std::unique_ptr<platform::PulseAudioBackend> backend;
};

TEST_F(DeviceDialogsOnPulse, TheChosenRadioOutputCarriesTheMicrophoneAndSurvivesARestart)
{
    startWith(("AudioIn=" + remappedMicrophone + "\r\nAudioOut=" + PrivatePulse::speakers + "\r\n")
                  .toUtf8());
    ui().audioDevicesAction->trigger();
    auto& dialog = topLevelWindow<QDialog>("audioDevicesDialog");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* input = dialog.findChild<platform::DeviceCombo*>("inputDeviceCombo");
    auto* output = dialog.findChild<platform::DeviceCombo*>("outputDeviceCombo");

    // Clicking the editable field fills the list; the items are compared in the order shown.
    QTest::mouseClick(input->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(items(input),
        (QStringList {PrivatePulse::monitorOf(PrivatePulse::speakers),
            PrivatePulse::monitorOf(PrivatePulse::radio), PrivatePulse::microphone,
            PrivatePulse::monitorOf(feed), remappedMicrophone}));
    input->setCurrentIndex(input->findText(remappedMicrophone));
    QTest::mouseClick(output->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(items(output), (QStringList {PrivatePulse::speakers, PrivatePulse::radio, feed}));
    // Index 1 is the radio sink in the list above.
    output->setCurrentIndex(1);
    QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    ASSERT_FALSE(dialog.isVisible());

    {
        Listener radio(PrivatePulse::radio);
        Listener speakers(PrivatePulse::speakers);
        // Both hear before the tone starts, so that silence on the speakers means something.
        ASSERT_TRUE(waitUntil(
            [&] { return radio.recorder.frames() > 0 && speakers.recorder.frames() > 0; }));
        // A one-second 1000 Hz tone at amplitude 8000: the radio must hear more than 100 ms of it
        // above 4000, while the speakers must have no sample above 400.
        const auto tone = testsignal::sine(1000, 8000, testsignal::framesOf(1000));
        const QByteArray toneBytes(reinterpret_cast<const char*>(tone.data()),
            static_cast<qsizetype>(tone.size() * sizeof(platform::Sample)));
        // A loaded machine may starve the streams and lose the tone: it is played again
        // until the radio has heard some of it. Where it goes is what counts here.
        const auto radioHeardIt = [&] {
            return loudFrames(radio.recorder.samples(), 4000) > testsignal::framesOf(100);
        };
        // Up to five plays, each waiting for the players to finish and then up to 3000 ms for the
        // radio to hear it.
        for (int attempt = 0; attempt < 5 && !radioHeardIt(); ++attempt) {
            pulse.play("feed", toneBytes);
            pulse.waitForPlayers();
            waitUntil(radioHeardIt, 3000);
        }
        ASSERT_TRUE(radioHeardIt());
        EXPECT_EQ(loudFrames(speakers.recorder.samples(), 400), 0u);
    }

    // The listeners are gone with their block; the station restarts from the saved configuration.
    window().close();
    stopStation();
    startStation();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(station().audio().radioOutput().deviceName(), PrivatePulse::radio);
    EXPECT_EQ(pulse.deviceOfOurStream(PrivatePulse::Direction::Output), "radio");
    // The configuration keeps the radio sink's description, with CRLF line ends.
    EXPECT_TRUE(readFile("Config.cfg").contains("\r\nAudioOut=Vexolan Radio\r\n"));
}

} // namespace
