// The P.T.T. button, the keyboard key and the operating modes "P.T.T. Fijo", "Teclado" and
// "Solo Rep.".
#include "console/VexolanProyectoSeguridad.h"

#include "dialogs/Tecla.h"
#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/SegmentText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The keys of the key chooser's list, in its order.
constexpr int chooserKeys[] = {platform::VkControlKey, platform::VkInsertKey};

} // namespace

bool TFormularioPrincipal::keyFromOperator(PttSource source)
{
    if (!connectKeyingPort(noPortMessage()))
        return false;
    if (source == PttSource::Mouse)
        FormMouseDown();
    KeyTransmitter(KeyingOpen::PrepareKeying);
    return true;
}

void TFormularioPrincipal::latchedPress(PttSource source)
{
    if (!PttLatched) {
        if (keyFromOperator(source))
            PttLatched = true;
        return;
    }
    if (source == PttSource::Mouse) {
        FormMouseDown();
        ReleaseTransmitter(RogerBeep::RbAndTx);
        PttLatched = false;
    } else {
        PttLatched = false;
        ReleaseTransmitter(RogerBeep::RbAndTx);
    }
}

void TFormularioPrincipal::pttPress(PttSource source)
{
    if (CheckBox1->isChecked())
        latchedPress(source);
    else
        keyFromOperator(source);
}

void TFormularioPrincipal::stopMessageForInput()
{
    ALDSAudioPlayer1.stop();
    ResetMessageMeter();
    ILProgressBar1->setValue(0);
    // A microphone that cannot start is reported; it must not hold back the release that
    // follows on the same key or button.
    platform::guarded([this] { ApplyMicMute(); });
    // The message is over: the radio takes the microphone again, and the next message
    // button starts a message rather than stopping one that no longer plays.
    FeedRadioFromMicChain();
    MessagePlaying = false;
}

void TFormularioPrincipal::closeMessagePlayer()
{
    ALDSAudioPlayer1.close();
    ILProgressBar1->setValue(0);
    MessagePlaying = false;
}

void TFormularioPrincipal::FormMouseDown()
{
    stopMessageForInput();
}

void TFormularioPrincipal::Button1OnMouseDown()
{
    pttPress(PttSource::Mouse);
}

void TFormularioPrincipal::Button1OnMouseUp()
{
    if (!CheckBox1->isChecked())
        ReleaseTransmitter(RogerBeep::RbAndTx);
}

void TFormularioPrincipal::Button1Click()
{
    FeedRadioFromMicChain();
    if (CheckBox1->isChecked())
        return;
    ReleaseTransmitter(RogerBeep::RbAndTx);
    closeMessagePlayer();
}

void TFormularioPrincipal::Button1OnKeyPress(QChar key)
{
    if (key == QLatin1Char(' '))
        pttPress(PttSource::Keyboard);
}

void TFormularioPrincipal::Button1OnKeyUp()
{
    if (!CheckBox1->isChecked() && !ComLed2->isLit())
        ReleaseTransmitter(RogerBeep::RbAndTx);
}

int TFormularioPrincipal::chosenKey() const
{
    const int index = FormTecla->ComboBox1->currentIndex();
    return chooserKeys[index == 1 ? 1 : 0];
}

void TFormularioPrincipal::OnKeyDownFormularioPrincipal(const platform::KeyStroke& key)
{
    stopMessageForInput();
    // A held key keys once: a repeated press would toggle a latch again and again.
    if (key.repeat || !CheckBoxTecla->isChecked() || key.virtualKey != chosenKey())
        return;
    pttPress(PttSource::Keyboard);
}

void TFormularioPrincipal::OnKeyUpFormularioPrincipal(const platform::KeyStroke&)
{
    stopMessageForInput();
    if (CheckBox1->isChecked() || ComLed2->isLit())
        return;
    ReleaseTransmitter(RogerBeep::RbAndTx);
    closeMessagePlayer();
}

void TFormularioPrincipal::CheckBox1Click()
{
    if (CheckBox3->isChecked() || !Button1->isEnabled())
        return;
    RepetirOn->setChecked(false);
    Button1->setFocus();
}

void TFormularioPrincipal::CheckBoxTeclaClick()
{
    const bool keyMode = CheckBoxTecla->isChecked();
    const bool repeaterOnly = CheckBox3->isChecked();
    if (keyMode) {
        if (repeaterOnly)
            return;
        platform::ShowModal(*FormTecla);
        Button1->setEnabled(false);
        return;
    }
    ReleaseTransmitter(RogerBeep::RbAndTx);
    Button1->setEnabled(!repeaterOnly);
    if (!repeaterOnly)
        Button1->setFocus();
}

void TFormularioPrincipal::chooseKeyboardKey()
{
    ComComboBox1->setFocus();
    FormTecla->close();
}

void TFormularioPrincipal::CheckBox3Click()
{
    const bool repeaterOnly = CheckBox3->isChecked();
    const bool keyMode = CheckBoxTecla->isChecked();
    Button1->setEnabled(!repeaterOnly && !keyMode);
    if (repeaterOnly) {
        CheckBoxTecla->setEnabled(false);
        CheckBoxTecla->setChecked(false);
        CheckBox1->setEnabled(false);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
        CheckBox2->setEnabled(false);
        if (keyMode)
            ReleaseTransmitter(RogerBeep::RbAndTx);
        ComComboBox1->setFocus();
        return;
    }
    CheckBoxTecla->setEnabled(true);
    CheckBox1->setEnabled(true);
    if (!keyMode)
        Button1->setFocus();
    CheckBox2->setEnabled(true);
    PttLatched = false;
}

void TFormularioPrincipal::RepetirOnOnKeyPress()
{
    // In "Teclado" mode the button is disabled and cannot take the focus.
    if (!CheckBox3->isChecked() && Button1->isEnabled())
        Button1->setFocus();
}
