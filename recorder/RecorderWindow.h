#pragma once

#include "platform/audio/Amplifier.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/MessagePlayer.h"
#include "platform/audio/PeakMeter.h"
#include "platform/audio/WavWriter.h"
#include "platform/ui/FileDialogs.h"

#include <QDialog>

class QLabel;
class Station;
class QLineEdit;
class QPushButton;
class QSlider;

namespace platform {
class DeviceCombo;
class LevelBar;
class SegmentText;
class Timer;
} // namespace platform

// The message recorder: records a message from its own capture into a WAV file, plays it back
// on its own output, and sends it on the air through the main window's keying line. Modeless;
// closing only hides it.
class RecorderWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecorderWindow(Station& station);
    ~RecorderWindow() override;

    // Controls.
    platform::DeviceCombo* inputDeviceCombo;
    platform::DeviceCombo* outputDeviceCombo;
    platform::LevelBar* progressBar;
    platform::LevelBar* levelBar;
    QSlider* gainSlider;
    QLineEdit* gainDisplay;
    platform::SegmentText* levelText;
    QLineEdit* levelReadout;
    QLabel* notRecordingLabel;
    QLabel* recordingLabel;
    QPushButton* recordButton;
    QPushButton* stopButton;
    QPushButton* playButton;
    QPushButton* txButton;
    QPushButton* okButton;

    // Non-visual components.
    platform::FileDialog recordingFileDialog {platform::FileDialog::Kind::Save};
    platform::Timer* displayTimer;

    // The audio. Sinks first, so that the sources, destroyed first, stop feeding before
    // anything downstream goes.
    platform::AudioOutput output;
    platform::PeakMeter meter;
    platform::WavWriter wavWriter;
    platform::Amplifier amplifier;
    platform::MessagePlayer player;
    platform::AudioCapture capture;

    // A name was accepted in the save dialog: the next "REC" records into it.
    bool recordingFileChosen = false;

    // Handlers.
    void onShown();
    void onCloseRequested();
    void onOkButtonClicked();
    void onInputDeviceComboExited();
    void onOutputDeviceComboExited();
    void onGainSliderChanged();
    void onDisplayTimerTimeout();
    void onRecordButtonClicked();
    bool onRecordingFileDialogAccepted(const QString& fileName);
    void onStopButtonClicked();
    void onPlayButtonClicked();
    void onTxButtonClicked();
    void onPlayerStopped();
    void onWavWriterFailed(const QString& text);

    // The combos' names to the capture and the output, both restarted.
    void applyDevices();

    void reject() override;

signals:
    // "TX" keyed the transmitter for the recording.
    void transmitting();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void wireAudio();
    void bindHandlers();

    void startRecording();
    // "STOP": ends a recording or a playback and goes back to idle with no name accepted.
    void stopEverything();
    // Ends a recording, completing its file, and shows the idle state.
    void endRecording();
    void showIdle();
    // Plays the chosen file: the steps "PLAY" and "TX" share.
    void startPlayback();
    // A playback that failed to start ends as one that stopped.
    void endFailedPlayback();
    // The meter back on the microphone, the player on the output.
    void listenToMicrophone();
    void endRecordingOnLostCapture();
    QString recordingEndedText() const;
    QString noFileText() const;
    QString playbackFailureText() const;

    Station& station_;
};
