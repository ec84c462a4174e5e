// The recorder's life: building, showing, closing, its devices, gain and displays.
#include "recorder/RecorderWindow.h"

#include "platform/audio/DeviceCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/SegmentText.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

namespace {

// Period of the display timer, which also polls for a lost capture.
constexpr int displayRefreshMs = 500;
// Number of leading characters of levelText shown in levelReadout.
constexpr int readoutLength = 5;

} // namespace

// buildControls must come first, because wireAudio and bindHandlers use the widgets it creates.
// The timer also has to exist before bindHandlers connects it.
RecorderWindow::RecorderWindow(Station& station) : station_(station)
{
    setObjectName(QStringLiteral("recorderWindow"));
    setWindowTitle(QStringLiteral("Recorder"));
    buildControls();
    displayTimer = new platform::Timer(displayRefreshMs, true, this);
    recordingFileDialog.defaultExt = QStringLiteral("wav");
    recordingFileDialog.filter = QStringLiteral("wav|*.wav");
    // The dialog calls this with the accepted name. Its answer decides whether the dialog accepts,
    // and the handler always answers true.
    recordingFileDialog.acceptHandler
        = [this](const QString& fileName) { return onRecordingFileDialogAccepted(fileName); };
    wireAudio();
    bindHandlers();
    platform::centreWindow(this);
}

RecorderWindow::~RecorderWindow() = default;

// Initial graph: capture feeds the amplifier, which feeds the WAV writer and the meter, while the
// player feeds the output. startPlayback and listenToMicrophone later move only the meter's input.
void RecorderWindow::wireAudio()
{
    amplifier.connectInput(&capture);
    wavWriter.connectInput(&amplifier);
    meter.connectInput(&amplifier);
    meter.setDisplay(0, &levelText->value());
    meter.setDisplay(1, &levelBar->bar());
    output.connectInput(&player);
    player.linkProgress(&progressBar->bar());
}

// Every handler goes through connectGuarded. The lambda drops whatever the signal carries, such as
// clicked's flag or the slider's value, because each handler takes no arguments. Only the writer's
// failure keeps its text.
void RecorderWindow::bindHandlers()
{
    using Handler = void (RecorderWindow::*)();
    const auto bind = [this](auto* sender, auto signal, Handler handler) {
        platform::connectGuarded(
            sender, signal, this, [this, handler](auto&&...) { (this->*handler)(); });
    };
    bind(recordButton, &QPushButton::clicked, &RecorderWindow::onRecordButtonClicked);
    bind(stopButton, &QPushButton::clicked, &RecorderWindow::onStopButtonClicked);
    bind(playButton, &QPushButton::clicked, &RecorderWindow::onPlayButtonClicked);
    bind(txButton, &QPushButton::clicked, &RecorderWindow::onTxButtonClicked);
    bind(okButton, &QPushButton::clicked, &RecorderWindow::onOkButtonClicked);
    bind(gainSlider, &QSlider::valueChanged, &RecorderWindow::onGainSliderChanged);
    bind(displayTimer, &platform::Timer::timeout, &RecorderWindow::onDisplayTimerTimeout);
    bind(&player, &platform::MessagePlayer::stopped, &RecorderWindow::onPlayerStopped);
    bind(inputDeviceCombo, &platform::DeviceCombo::exited,
        &RecorderWindow::onInputDeviceComboExited);
    bind(outputDeviceCombo, &platform::DeviceCombo::exited,
        &RecorderWindow::onOutputDeviceComboExited);
    platform::connectGuarded(&wavWriter, &platform::WavWriter::failed, this,
        [this](const QString& text) { onWavWriterFailed(text); });
}

// Only non-spontaneous shows, those the application asks for, reset the devices. A show coming
// from the window system leaves them running.
void RecorderWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::guarded([this] { onShown(); });
}

// Sets the combos from the current device names, restarts output and capture, and forgets any
// accepted name. A reopened window must pass through the save dialog again before REC records.
void RecorderWindow::onShown()
{
    inputDeviceCombo->setCurrentText(capture.deviceName());
    outputDeviceCombo->setCurrentText(output.deviceName());
    output.close();
    output.open();
    capture.stop();
    capture.start();
    recordingFileChosen = false;
}

// Escape closes the window as its close box does.
void RecorderWindow::reject()
{
    close();
}

// The close handler runs under the error guard, so a failure there cannot stop the window from
// closing.
void RecorderWindow::closeEvent(QCloseEvent* event)
{
    platform::guarded([this] { onCloseRequested(); });
    // Never refused. Not QDialog's own handling, which would reject() and so close() again.
    event->accept();
}

// After stopping everything, it stops the recorder's own capture and hands the input back. The
// station's receive capture restarts only if its monitor is on.
void RecorderWindow::onCloseRequested()
{
    stopEverything();
    capture.stop();
    station_.audio().resumeReceiveCapture();
}

void RecorderWindow::onOkButtonClicked()
{
    close();
}

// The combos refill their lists on entry and name an empty text "Default" on exit themselves.
void RecorderWindow::onInputDeviceComboExited()
{
    applyDevices();
}

void RecorderWindow::onOutputDeviceComboExited()
{
    applyDevices();
}

// Both streams are restarted even when the names did not change. Every REC and PLAY click calls
// this.
void RecorderWindow::applyDevices()
{
    capture.setDeviceName(inputDeviceCombo->currentText());
    output.setDeviceName(outputDeviceCombo->currentText());
    capture.stop();
    capture.start();
    output.close();
    output.open();
}

void RecorderWindow::onGainSliderChanged()
{
    // Inverted slider: position 0 gives coefficient 21, and position 20 gives 1.
    amplifier.setCoefficient(21 - gainSlider->value());
}

void RecorderWindow::onDisplayTimerTimeout()
{
    // Shows one less than the coefficient. Position 5 sets coefficient 16 and displays 15.
    gainDisplay->setText(QString::number(20 - gainSlider->value()));
    levelReadout->setText(levelText->text().left(readoutLength));
    endRecordingOnLostCapture();
}
