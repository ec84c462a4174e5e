// The microphone, message and monitor chains, their gains, boxes and meters.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/ui/Clock.h"
#include "platform/ui/Error.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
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

void TFormularioPrincipal::wireAudioChains()
{
    ALRemoveDC1.connectInput(&ALAudioIn2);
    ALLowPass1.connectInput(&ALRemoveDC1);
    ALHighPass1.connectInput(&ALLowPass1);
    ALDynamicRangeCompressor1.connectInput(&ALHighPass1);
    ALAmplifier1.connectInput(&ALDynamicRangeCompressor1);
    ALPPMMeter1.connectInput(&ALAmplifier1);
    ALPPMMeter1.setDisplay(0, &ILSegmentText1->value());
    ALPPMMeter1.setDisplay(1, &ILProgressBar3->bar());
    ALAudioOut1.connectInput(&ALAmplifier1);

    ALAmplifier2.connectInput(&ALDSAudioPlayer1);
    ALDSAudioPlayer1.linkProgress(&ILProgressBar1->bar());
    ALPPMMeter2.connectInput(&ALAmplifier2);
    ALPPMMeter2.setDisplay(0, &ILSegmentText2->value());
    ALPPMMeter2.setDisplay(1, &ILProgressBar2->bar());

    ALPPMMeter3.connectInput(&ALAudioIn1);
    ALPPMMeter3.setDisplay(0, &ILProgressBar4->bar());
    ALAudioOut2.connectInput(&ALAudioIn1);
}

void TFormularioPrincipal::applyStoredDeviceNames()
{
    ALAudioOut1.setDeviceName(Memo1.value(QStringLiteral("AudioOut")));
    ALAudioOut2.setDeviceName(Memo1.value(QStringLiteral("AudioOutCruze")));
    ALAudioIn1.setDeviceName(Memo1.value(QStringLiteral("AudioInCruze")));
    ALAudioIn2.setDeviceName(Memo1.value(QStringLiteral("AudioIn")));
}

void TFormularioPrincipal::startMicrophone()
{
    ApplyMicMute();
    ILSegmentText1->setText(silentText);
    ILSegmentText2->setText(silentText);
    ALAudioIn2.stop();
    ApplyMicMute();
}

void TFormularioPrincipal::ApplyMicMute()
{
    if (CheckBox4->isChecked()) {
        ALAudioIn2.stop();
        ResetMicMeter();
    } else {
        ALAudioIn2.start();
    }
}

void TFormularioPrincipal::ResetMicMeter()
{
    ILProgressBar3->setValue(silentBar);
    ILSegmentText1->setText(silentText);
}

void TFormularioPrincipal::ResetMessageMeter()
{
    ILProgressBar2->setValue(silentBar);
    ILSegmentText2->setText(silentText);
}

void TFormularioPrincipal::FeedRadioFromMicChain()
{
    ALAudioOut1.connectInput(&ALAmplifier1);
}

void TFormularioPrincipal::FeedRadioFromMessageChain()
{
    ALAudioOut1.connectInput(&ALAmplifier2);
}

void TFormularioPrincipal::TrackBar2Change()
{
    ALAmplifier1.setCoefficient(gainAt(TrackBar2));
}

void TFormularioPrincipal::TrackBar3Change()
{
    ALAmplifier2.setCoefficient(gainAt(TrackBar3));
}

void TFormularioPrincipal::CheckBox4Click()
{
    ApplyMicMute();
}

void TFormularioPrincipal::CheckBox5Click()
{
    ALLowPass1.setEnabled(CheckBox5->isChecked());
    ALHighPass1.setEnabled(false);
}

void TFormularioPrincipal::CheckBox6Click()
{
    if (!CheckBox6->isChecked()) {
        ALAudioIn1.stop();
        ALAudioOut2.close();
        ILProgressBar4->setValue(silentBar);
        return;
    }
    try {
        ALAudioIn1.setEnabled(true);
        ALAudioOut2.setEnabled(true);
        ALAudioIn1.stop();
        ALAudioIn1.start();
        ALAudioOut2.close();
        ALAudioOut2.open();
    } catch (const platform::Error&) {
        platform::ShowPlainMessageBox(
            ChooseLanguageText(QStringLiteral("Primero configura la opción Radio Audio."),
                QStringLiteral("Please, configure Radio Audio option.")));
    }
}

void TFormularioPrincipal::reviveAudioStreams()
{
    const bool microphoneWanted = !CheckBox4->isChecked();
    if (ALAudioOut1.isOpen() && (!microphoneWanted || ALAudioIn2.isRunning()))
        return;
    // A server that does not answer makes every attempt wait: try again only now and then.
    const qint64 now = platform::Clocks::get().nowMs();
    if (now < nextAudioRetryMs_)
        return;
    nextAudioRetryMs_ = now + audioRetryMs;
    try {
        ALAudioOut1.open();
        if (microphoneWanted)
            ALAudioIn2.start();
    } catch (const platform::Error&) {
        // Reported when the operator asked for it; here it is only tried again later.
    }
}

void TFormularioPrincipal::refreshDisplays()
{
    Edit3->setText(displayedGainAt(TrackBar1));
    Edit4->setText(displayedGainAt(TrackBar2));
    Edit5->setText(displayedGainAt(TrackBar3));
    if (ILProgressBar1->value() == 0)
        ResetMessageMeter();
    Edit1->setText(ILSegmentText1->text().left(readoutLength));
    Edit2->setText(ILSegmentText2->text().left(readoutLength));
}
