// The keying line: connect step, keying, roger beep and release, shared by every trigger.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/audio/ToneService.h"
#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Error.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int rogerBeepHz = 1000;
// Morse K: long, short, long.
constexpr int rogerBeepMs[] = {350, 175, 350};

} // namespace

QString TFormularioPrincipal::noPortMessage() const
{
    return ChooseLanguageText(QStringLiteral("No se ha detectado ningún puerto COM."),
        QStringLiteral("Not detected COM port."));
}

bool TFormularioPrincipal::connectKeyingPort(const QString& failureText)
{
    try {
        ComPort1->setConnected(true);
        return true;
    } catch (const platform::Error&) {
        platform::ShowTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, failureText);
        return false;
    }
}

void TFormularioPrincipal::PrepareKeying()
{
    RepetirOn->setChecked(false);
    ComPort1->open();
}

void TFormularioPrincipal::KeyTransmitter(KeyingOpen how)
{
    if (how == KeyingOpen::PrepareKeying)
        PrepareKeying();
    else
        ComPort1->open();
    try {
        if (RTSButton->isChecked())
            ComPort1->setRTS(true);
        else
            ComPort1->setDTR(true);
    } catch (...) {
        // Never leave the port open with its lines in doubt.
        ComPort1->close();
        throw;
    }
}

void TFormularioPrincipal::SendRogerBeep(RogerBeep lamps)
{
    if (!rogerBeepLampsLit(lamps))
        return;
    for (int lengthMs : rogerBeepMs)
        platform::Beep(rogerBeepHz, lengthMs);
}

bool TFormularioPrincipal::rogerBeepLampsLit(RogerBeep lamps) const
{
    switch (lamps) {
    case RogerBeep::RbAndTx:
        return ComLed3->isLit() && ComLed1->isLit();
    case RogerBeep::RbOnly:
        return ComLed3->isLit();
    case RogerBeep::None:
        break;
    }
    return false;
}

void TFormularioPrincipal::ReleaseTransmitter(RogerBeep lamps)
{
    try {
        SendRogerBeep(lamps);
    } catch (...) {
        ComPort1->close();
        throw;
    }
    ComPort1->close();
}

void TFormularioPrincipal::RTSButtonClick()
{
    focusAfterLineChoice();
}

void TFormularioPrincipal::DTRButtonClick()
{
    focusAfterLineChoice();
}

void TFormularioPrincipal::focusAfterLineChoice()
{
    if (CheckBox3->isChecked() || CheckBoxTecla->isChecked()) {
        ComComboBox1->setFocus();
    } else {
        Button1->setEnabled(true);
        Button1->setFocus();
    }
}

void TFormularioPrincipal::On3Click()
{
    ComLed3->setLit(!ComLed3->isLit());
}
