// "REC", "STOP", "PLAY", "TX", the end of playback and the end of a recording.
#include "recorder/RecorderWindow.h"

#include "console/MainWindow.h"
#include "platform/ui/FileSystem.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

} // namespace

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

bool RecorderWindow::onRecordingFileDialogAccepted(const QString& fileName)
{
    if (fileName.isEmpty()) {
        recordingFileChosen = false;
        return true;
    }
    recordingFileChosen = true;
    if (!platform::fileExists(fileName))
        return true;
    const auto answer = platform::showCaptionedMessageBox(
        mainWindow->chooseLanguageText(
            QStringLiteral("El archivo ya existe.\n¿Deseas reemplazarlo?"),
            QStringLiteral("The file already exists.\n¿Overwrite?")),
        mainWindow->chooseLanguageText(
            QStringLiteral("¡¡Advertencia!!"), QStringLiteral("¡¡Warning!!")),
        platform::MessageType::Confirmation, platform::ButtonYes | platform::ButtonNo);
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

void RecorderWindow::stopEverything()
{
    wavWriter.setEnabled(false);
    player.stop();
    recordingFileChosen = false;
    showIdle();
    progressBar->setValue(0);
    listenToMicrophone();
}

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

void RecorderWindow::onTxButtonClicked()
{
    output.setDeviceName(mainWindow->radioOutput.deviceName());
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
        mainWindow->keyTransmitter(MainWindow::KeyingOpen::Plain);
        if (mainWindow->isMinimized())
            mainWindow->showTrayBalloon(QStringLiteral("En emisión(TX).\nBroadcasting(TX)."));
        startPlayback();
    } catch (...) {
        // Released before the box waits for the operator.
        endFailedPlayback();
        platform::showPlainMessageBox(playbackFailureText());
    }
}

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

void RecorderWindow::endFailedPlayback()
{
    if (player.isPlaying())
        player.stop(); // its stop runs the end of playback
    else
        onPlayerStopped();
}

void RecorderWindow::onPlayerStopped()
{
    playButton->setEnabled(true);
    recordButton->setEnabled(true);
    progressBar->setValue(0);
    mainWindow->releaseTransmitter(MainWindow::RogerBeep::None);
    listenToMicrophone();
}

void RecorderWindow::listenToMicrophone()
{
    output.connectInput(&player);
    meter.connectInput(&amplifier);
}

void RecorderWindow::onWavWriterFailed(const QString& text)
{
    if (wavWriter.isEnabled())
        endRecording();
    platform::showStandardErrorBox(text + QLatin1Char('\n') + recordingEndedText());
}

void RecorderWindow::endRecordingOnLostCapture()
{
    if (!wavWriter.isEnabled() || capture.isRunning())
        return;
    endRecording();
    platform::showStandardErrorBox(
        mainWindow->chooseLanguageText(QStringLiteral("Se ha perdido el dispositivo de entrada."),
            QStringLiteral("The input device was lost."))
        + QLatin1Char('\n') + recordingEndedText());
}

QString RecorderWindow::recordingEndedText() const
{
    return mainWindow->chooseLanguageText(
        QStringLiteral("La grabación ha terminado; el archivo guarda lo grabado hasta entonces."),
        QStringLiteral("The recording has ended; the file keeps what was recorded until then."));
}

QString RecorderWindow::noFileText() const
{
    return mainWindow->chooseLanguageText(
        blanks(17) + QStringLiteral("---- No se encuentra el archivo de audio ----"),
        blanks(32) + QStringLiteral("---- Do not open audio file ----"));
}

QString RecorderWindow::playbackFailureText() const
{
    return mainWindow->chooseLanguageText(
        blanks(17) + QStringLiteral("---- No se encuentra el archivo de audio ----"),
        blanks(31) + QStringLiteral("---- Do not open audio file ----"));
}
