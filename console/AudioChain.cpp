// The microphone, message and monitor chains, their gains, boxes and meters, and the menu
// items that choose their devices.
#include "console/MainWindow.h"

#include "dialogs/AudioDevicesDialog.h"
#include "dialogs/RadioAudioDialog.h"

#include "platform/ui/Clock.h"
#include "platform/ui/Error.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/SegmentText.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

namespace {

constexpr int silentBar = -100;
const QString silentText = QStringLiteral("-000");
constexpr int readoutLength = 5;
constexpr qint64 audioRetryMs = 3000;
// The receive monitor only lets the operator listen: twice the microphone's block adds 10 ms to
// what is heard, and saves a quarter of the audio thread's wake-ups while all chains run.
constexpr int receiveBlockMs = 20;

// Sliders run from 0 at the top to 20 at the bottom; the gain rises towards the top.
double gainAt(const QSlider* slider)
{
    return 21 - slider->value();
}

QString displayedGainAt(const QSlider* slider)
{
    return QString::number(20 - slider->value());
}

} // namespace

void MainWindow::wireAudioChains()
{
    micDcRemover.connectInput(&micCapture);
    micLowPass.connectInput(&micDcRemover);
    micHighPass.connectInput(&micLowPass);
    micCompressor.connectInput(&micHighPass);
    micAmplifier.connectInput(&micCompressor);
    micMeter.connectInput(&micAmplifier);
    micMeter.setDisplay(0, &micLevelText->value());
    micMeter.setDisplay(1, &micLevelBar->bar());
    radioOutput.connectInput(&micAmplifier);

    messageAmplifier.connectInput(&messagePlayer);
    messagePlayer.linkProgress(&messageProgressBar->bar());
    messageMeter.connectInput(&messageAmplifier);
    messageMeter.setDisplay(0, &messageLevelText->value());
    messageMeter.setDisplay(1, &messageLevelBar->bar());

    receiveCapture.setBlockMs(receiveBlockMs);
    receiveMeter.connectInput(&receiveCapture);
    receiveMeter.setDisplay(0, &receiveLevelBar->bar());
    monitorOutput.connectInput(&receiveCapture);
}

void MainWindow::applyStoredDeviceNames()
{
    radioOutput.setDeviceName(settings.value(QStringLiteral("AudioOut")));
    monitorOutput.setDeviceName(settings.value(QStringLiteral("AudioOutCruze")));
    receiveCapture.setDeviceName(settings.value(QStringLiteral("AudioInCruze")));
    micCapture.setDeviceName(settings.value(QStringLiteral("AudioIn")));
}

void MainWindow::startMicrophone()
{
    applyMicMute();
    micLevelText->setText(silentText);
    messageLevelText->setText(silentText);
    micCapture.stop();
    applyMicMute();
}

void MainWindow::applyMicMute()
{
    if (micMuteCheck->isChecked()) {
        micCapture.stop();
        resetMicMeter();
    } else {
        micCapture.start();
    }
}

void MainWindow::resetMicMeter()
{
    micLevelBar->setValue(silentBar);
    micLevelText->setText(silentText);
}

void MainWindow::resetMessageMeter()
{
    messageLevelBar->setValue(silentBar);
    messageLevelText->setText(silentText);
}

void MainWindow::feedRadioFromMicChain()
{
    feedRadioFrom(&micAmplifier, RadioSource::MicChain);
}

void MainWindow::feedRadioFromMessageChain()
{
    feedRadioFrom(&messageAmplifier, RadioSource::MessageChain);
}

void MainWindow::feedRadioFrom(platform::AudioSource* chain, RadioSource source)
{
    if (radioOutput.input() == chain)
        return;
    radioOutput.connectInput(chain);
    emit radioSourceChanged(source);
}

void MainWindow::onMicGainSliderChanged()
{
    micAmplifier.setCoefficient(gainAt(micGainSlider));
}

void MainWindow::onMessageGainSliderChanged()
{
    messageAmplifier.setCoefficient(gainAt(messageGainSlider));
}

void MainWindow::onMicMuteCheckToggled()
{
    applyMicMute();
}

void MainWindow::onNoiseClearCheckToggled()
{
    micLowPass.setEnabled(noiseClearCheck->isChecked());
    micHighPass.setEnabled(false);
}

void MainWindow::onMonitorCheckToggled()
{
    if (!monitorCheck->isChecked()) {
        receiveCapture.stop();
        monitorOutput.close();
        receiveLevelBar->setValue(silentBar);
        return;
    }
    try {
        restartMonitorChain();
    } catch (const platform::Error&) {
        platform::showPlainMessageBox(
            chooseLanguageText(QStringLiteral("Primero configura la opción Radio Audio."),
                QStringLiteral("Please, configure Radio Audio option.")));
    }
}

// Enabling a stopped capture starts it already, so a first start opens its device twice.
void MainWindow::restartMonitorChain()
{
    receiveCapture.setEnabled(true);
    monitorOutput.setEnabled(true);
    receiveCapture.stop();
    receiveCapture.start();
    monitorOutput.close();
    monitorOutput.open();
}

namespace {

// Runs one attempt to bring a stream back; its failure only waits for the next round.
template <class Attempt> void tryToRevive(Attempt attempt)
{
    try {
        attempt();
    } catch (const platform::Error&) {
        // Reported when the operator asked for it; here it is only tried again later.
    }
}

} // namespace

// A stream the server dropped (it restarted, or the device went away) comes back on the device it
// had, once that device is there again; the radio output and the microphone, which always run
// unless muted, are opened afresh too when they never could be.
void MainWindow::reviveAudioStreams()
{
    const bool microphoneWanted = !micMuteCheck->isChecked();
    const bool monitorWanted = monitorCheck->isChecked();
    if (radioOutput.isOpen() && (!microphoneWanted || micCapture.isRunning())
        && (!monitorWanted || (receiveCapture.isRunning() && monitorOutput.isOpen())))
        return;
    // A meter keeps its last level while no audio reaches it.
    if (micCapture.wasDropped())
        resetMicMeter();
    if (receiveCapture.wasDropped())
        receiveLevelBar->setValue(silentBar);
    // A server that does not answer makes every attempt wait: try again only now and then.
    const qint64 now = platform::Clocks::get().nowMs();
    if (now < nextAudioRetryMs_)
        return;
    nextAudioRetryMs_ = now + audioRetryMs;
    tryToRevive([this] { radioOutput.wasDropped() ? radioOutput.reopen() : radioOutput.open(); });
    if (microphoneWanted)
        tryToRevive([this] { micCapture.wasDropped() ? micCapture.reopen() : micCapture.start(); });
    if (monitorWanted) {
        tryToRevive([this] { receiveCapture.reopen(); });
        tryToRevive([this] { monitorOutput.reopen(); });
    }
}

void MainWindow::refreshDisplays()
{
    voxDisplay->setText(displayedGainAt(voxSlider));
    micGainDisplay->setText(displayedGainAt(micGainSlider));
    messageGainDisplay->setText(displayedGainAt(messageGainSlider));
    if (messageProgressBar->value() == 0)
        resetMessageMeter();
    micLevelReadout->setText(micLevelText->text().left(readoutLength));
    messageLevelReadout->setText(messageLevelText->text().left(readoutLength));
}

void MainWindow::onAudioDevicesActionTriggered()
{
    audioDevicesDialog->show();
    audioDevicesDialog->raise();
    audioDevicesDialog->activateWindow();
}

void MainWindow::onRadioAudioActionTriggered()
{
    platform::ShowModal(*radioAudioDialog);
}
