// "REC", "STOP", "PLAY", "TX", the end of playback and the end of a recording.
#include "recorder/RecorderWindow.h"

#include "platform/ui/FileSystem.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
#include "recorder/RecorderTexts.h"
#include "station/Station.h"

#include <QLabel>
#include <QPushButton>

// The devices are applied first. Without an accepted name, this clears the name and opens the save
// dialog, then returns. Accepting only sets recordingFileChosen, so recording waits for the next
// REC click.
void RecorderWindow::onRecordButtonClicked()
{
    applyDevices();
    if (!recordingFileChosen) {
        recordingFileDialog.fileName.clear();
        recordingFileDialog.exec();
        return;
    }
    startRecording();
}

// Shows RECORDING, closes any playback, restarts capture and points the WAV writer at the chosen
// name. Any exception undoes the display through endRecording and is rethrown to the caller. REC
// and PLAY are disabled only on success.
void RecorderWindow::startRecording()
{
    try {
        notRecordingLabel->hide();
        recordingLabel->show();
        player.stop();
        player.close();
        capture.start();
        wavWriter.setFileName(recordingFileDialog.fileName);
        wavWriter.setEnabled(true);
    } catch (...) {
        // Never "RECORDING" over a file that is not being written.
        endRecording();
        throw;
    }
    recordButton->setEnabled(false);
    playButton->setEnabled(false);
}

// Returns true in every case. An empty name or a declined overwrite leaves no name chosen, while
// Yes deletes the existing file so the recording starts fresh.
bool RecorderWindow::onRecordingFileDialogAccepted(const QString& fileName)
{
    if (fileName.isEmpty()) {
        recordingFileChosen = false;
        return true;
    }
    recordingFileChosen = true;
    if (!platform::fileExists(fileName))
        return true;
    const StationLanguage& language = station_.language();
    const auto answer = platform::showCaptionedMessageBox(
        language.text(RecorderTexts::overwriteQuestion),
        language.text(RecorderTexts::overwriteCaption), platform::MessageType::Confirmation,
        platform::ButtonYes | platform::ButtonNo);
    if (answer == platform::ButtonYes)
        platform::deleteFile(fileName);
    else
        recordingFileChosen = false;
    return true;
}

void RecorderWindow::onStopButtonClicked()
{
    stopEverything();
}

// Also runs on close. It resets progress and returns the meter and output to their usual inputs,
// undoing what startPlayback connected.
void RecorderWindow::stopEverything()
{
    wavWriter.setEnabled(false);
    player.stop();
    recordingFileChosen = false;
    showIdle();
    progressBar->setValue(0);
    listenToMicrophone();
}

// Unlike stopEverything, leaves the player and the meter's input as they are.
void RecorderWindow::endRecording()
{
    wavWriter.setEnabled(false);
    recordingFileChosen = false;
    showIdle();
}

void RecorderWindow::showIdle()
{
    recordButton->setEnabled(true);
    playButton->setEnabled(true);
    notRecordingLabel->show();
    recordingLabel->hide();
}

// Plays the dialog's last name, which STOP does not clear, so a finished recording can be played
// again. Only REC clears it, before reopening the dialog.
void RecorderWindow::onPlayButtonClicked()
{
    applyDevices();
    if (recordingFileDialog.fileName.isEmpty()) {
        platform::showPlainMessageBox(noFileText());
        return;
    }
    try {
        startPlayback();
    } catch (...) {
        endFailedPlayback();
        platform::showPlainMessageBox(playbackFailureText());
    }
}

// The output is reopened on the station's radio device before the name is checked, so this happens
// even when it then returns with the no-file box.
void RecorderWindow::onTxButtonClicked()
{
    output.setDeviceName(station_.audio().device(AudioDevice::Radio));
    output.close();
    output.open();
    if (recordingFileDialog.fileName.isEmpty()) {
        platform::showPlainMessageBox(noFileText());
        return;
    }
    if (wavWriter.isEnabled())
        endRecording(); // what is sent is the recording with its file complete
    // A playback going on ends first, with its release, rather than inside the new one.
    player.stop();
    try {
        station_.keyingLine().key();
        emit transmitting();
        startPlayback();
    } catch (...) {
        // Released before the box waits for the operator.
        endFailedPlayback();
        platform::showPlainMessageBox(playbackFailureText());
    }
}

// Capture is stopped around the player's start and then started again. The meter follows the
// player until listenToMicrophone sets it back.
void RecorderWindow::startPlayback()
{
    capture.stop();
    player.setFileName(recordingFileDialog.fileName);
    player.start();
    capture.start();
    playButton->setEnabled(false);
    recordButton->setEnabled(false);
    meter.connectInput(&player);
}

// Either way onPlayerStopped runs. That restores the buttons and releases the keying line that TX
// may have keyed.
void RecorderWindow::endFailedPlayback()
{
    if (player.isPlaying())
        player.stop(); // its stop runs the end of playback
    else
        onPlayerStopped();
}

// Reached through the player's stopped signal or through endFailedPlayback. The line is released
// without a roger beep, even after a plain PLAY.
void RecorderWindow::onPlayerStopped()
{
    playButton->setEnabled(true);
    recordButton->setEnabled(true);
    progressBar->setValue(0);
    station_.keyingLine().release(KeyingLine::RogerBeep::None);
    listenToMicrophone();
}

void RecorderWindow::listenToMicrophone()
{
    output.connectInput(&player);
    meter.connectInput(&amplifier);
}

// The writer is disabled only if it was still recording. The error box is shown either way.
void RecorderWindow::onWavWriterFailed(const QString& text)
{
    if (wavWriter.isEnabled())
        endRecording();
    platform::showStandardErrorBox(text + QLatin1Char('\n') + recordingEndedText());
}

// Polled on every display tick. It acts only while the writer is enabled and capture has stopped
// running. Example: the input device vanishes mid-recording, so the next tick ends the recording
// and reports it once, since the writer is then off.
void RecorderWindow::endRecordingOnLostCapture()
{
    if (!wavWriter.isEnabled() || capture.isRunning())
        return;
    endRecording();
    platform::showStandardErrorBox(station_.language().text(RecorderTexts::inputLost)
        + QLatin1Char('\n') + recordingEndedText());
}

// Every text is picked in the station's current language when it is needed.
QString RecorderWindow::recordingEndedText() const
{
    return station_.language().text(RecorderTexts::recordingEnded);
}

QString RecorderWindow::noFileText() const
{
    return station_.language().text(RecorderTexts::noFile);
}

QString RecorderWindow::playbackFailureText() const
{
    return station_.language().text(RecorderTexts::playbackFailed);
}
