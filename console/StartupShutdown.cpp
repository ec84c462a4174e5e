// The main window's life: creation step, show step, deferred start, close question and close.
#include "console/MainWindow.h"

#include "console/ConsoleTexts.h"
#include "console/TrayAndHotKeys.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using Slider = StationSettings::Slider;
using Switch = StationSettings::Switch;


} // namespace

void MainWindow::createAndShow()
{
    platform::guarded([this] { onCreated(); });
    // The P.T.T. button holds the focus when the window opens, so the space bar keys.
    ui_.pttButton->setFocus();
    show();
    // The show step runs here and on the return from the tray only: a window shown again for
    // other reasons (new window flags) keeps the controls as the operator set them.
    platform::guarded([this] { onShown(); });
}

void MainWindow::startDeferredStart()
{
    deferredStartTimer_->setEnabled(true);
}

void MainWindow::onCreated()
{
    tray_->registerHotKeys();
    StationSettings& settings = station_.settings();
    // A settings file that cannot be read is reported; the microphone still starts.
    platform::guarded([&settings] { settings.load(); });
    storedLanguage_ = settings.language();
    station_.language().setCurrent(storedLanguage_.value_or(Language::Spanish));
    AudioChains& audio = station_.audio();
    for (const AudioDevice device :
        {AudioDevice::Radio, AudioDevice::Monitor, AudioDevice::Receive, AudioDevice::Microphone})
        audio.setDevice(device, settings.device(device));
    audio.startMicrophone();
    // The radio's audio input plays whichever chain feeds it.
    audio.openRadioOutput();
}

void MainWindow::onShown()
{
    const StationSettings& settings = station_.settings();
    station_.vox().setDelayMs(settings.voxDelayMs().value_or(Vox::defaultDelayMs));
    applyStoredControls();
}

// A value that is not stored, or does not convert, leaves its own control as it is.
void MainWindow::applyStoredControls()
{
    const StationSettings& settings = station_.settings();
    ui_.keyingPortChooser->selectPort(settings.keyingPort());
    const auto slide = [&](QSlider* slider, Slider which) {
        if (const auto position = settings.sliderPosition(which))
            slider->setValue(*position);
    };
    slide(ui_.voxSlider, Slider::VoxSensitivity);
    slide(ui_.micGainSlider, Slider::MicrophoneGain);
    slide(ui_.messageGainSlider, Slider::MessageGain);
    if (const auto rogerBeep = settings.rogerBeep())
        station_.keyingLine().setRogerBeep(*rogerBeep);
    const auto check = [&](QCheckBox* box, Switch which) {
        if (const auto on = settings.switchOn(which))
            box->setChecked(*on);
    };
    check(ui_.noiseClearCheck, Switch::NoiseClear);
    check(ui_.monitorCheck, Switch::Monitor);
    check(ui_.latchCheck, Switch::PttLatch);
    if (const auto line = settings.keyingLine())
        (*line == platform::OutputLine::Rts ? ui_.rtsRadio : ui_.dtrRadio)->setChecked(true);
}

void MainWindow::onDeferredStartTimerTimeout()
{
    if (!storedLanguage_)
        return;
    deferredStartTimer_->setEnabled(false);
    if (*storedLanguage_ == Language::English)
        station_.language().writeCaptions(Language::English);
    testKeyingPort(textIn(*storedLanguage_, ConsoleTexts::selectPort));
}

void MainWindow::testKeyingPort(const QString& failureText)
{
    try {
        station_.keyingLine().test();
    } catch (const platform::Error&) {
        platform::showTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, failureText);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    platform::guarded([&] {
        bool canClose = true;
        onCloseRequested(canClose);
        if (!canClose)
            return;
        onClosed();
        event->accept();
        QCoreApplication::quit();
    });
}

void MainWindow::onCloseRequested(bool& canClose)
{
    if (platform::showTypedMessageBox(platform::MessageType::Confirmation,
            platform::ButtonOk | platform::ButtonCancel,
            station_.language().text(ConsoleTexts::closeQuestion))
        != platform::ButtonOk)
        canClose = false;
    saveSettings();
}

void MainWindow::saveSettings()
{
    storeSettings();
    station_.settings().save();
}

void MainWindow::closeWithoutQuestion()
{
    // The transmitter first: nothing that can fail may hold it keyed.
    onClosed();
    try {
        saveSettings();
    } catch (const platform::Error& error) {
        // No box: nobody may be there to answer it while the session ends.
        qWarning("%s", qUtf8Printable(error.text()));
    }
    hide();
    QCoreApplication::quit();
}

void MainWindow::storeSettings()
{
    StationSettings& settings = station_.settings();
    const AudioChains& audio = station_.audio();
    const KeyingLine& line = station_.keyingLine();
    settings.setSwitch(Switch::NoiseClear, audio.noiseClear());
    settings.setSwitch(Switch::Monitor, audio.monitorOn());
    settings.setSwitch(Switch::PttLatch, station_.modes().pttLatch);
    settings.setKeyingLine(line.line());
    // An adapter not plugged in during this run keeps its name.
    if (ui_.keyingPortChooser->awaitedPort().isEmpty())
        settings.setKeyingPort(line.portName());
    settings.setSliderPosition(Slider::VoxSensitivity, station_.vox().sensitivity());
    settings.setSliderPosition(
        Slider::MicrophoneGain, audio.gainPosition(AudioChains::Gain::Microphone));
    settings.setSliderPosition(
        Slider::MessageGain, audio.gainPosition(AudioChains::Gain::Message));
    settings.setRogerBeep(line.rogerBeepOn());
}

void MainWindow::onClosed()
{
    // Each step runs even when an earlier one fails: the keying port must close.
    station_.closePorts();
    platform::guarded([this] { tray_->unregisterHotKeys(); });
}
