// The repeat loop: "Repetir On", the seconds field, the loop radios and the countdown.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/ui/ClickByCode.h"
#include "platform/ui/Conversion.h"
#include "platform/ui/Error.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void TFormularioPrincipal::restartRepeatCount()
{
    RepeatCounter = 1;
    Label3->setText(QStringLiteral("0"));
}

std::array<QRadioButton*, 3> TFormularioPrincipal::loopRadios() const
{
    return {Repetir1, Repetir2, Repetir3};
}

void TFormularioPrincipal::RepetirOnClick()
{
    const bool on = RepetirOn->isChecked();
    if (on && EditSegundos->text() == QLatin1String("0")) {
        platform::ShowTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            ChooseLanguageText(
                QStringLiteral("En el campo Segundos introduzca un número mayor que cero."),
                QStringLiteral("In the Seconds field enter a number greater than zero.")));
        EditSegundos->setFocus();
        RepetirOn->setChecked(false);
        return;
    }
    const bool messageInProgress = ILProgressBar1->value() != 0;
    if (!messageInProgress) {
        restartRepeatCount();
        if (on)
            Timer5->setEnabled(true);
    }
    if (!on)
        Timer5->setEnabled(false);
    chooseLoopRadioOnce();
}

void TFormularioPrincipal::chooseLoopRadioOnce()
{
    if (LoopRadioChosen != 0)
        return;
    for (int index = 0; index < 3; ++index) {
        if (!messageSlot(index).dialog->FileName.isEmpty()) {
            loopRadios()[index]->setChecked(true);
            LoopRadioChosen = 1;
            return;
        }
    }
}

void TFormularioPrincipal::Repetir1Click()
{
    followLoopRadio(0);
}

void TFormularioPrincipal::Repetir2Click()
{
    followLoopRadio(1);
}

void TFormularioPrincipal::Repetir3Click()
{
    followLoopRadio(2);
}

void TFormularioPrincipal::followLoopRadio(int index)
{
    ALDSAudioPlayer1.setFileName(messageSlot(index).dialog->FileName);
    restartRepeatCount();
    // The countdown keys the transmitter: never while the box shows the loop as off.
    if (RepetirOn->isChecked())
        Timer5->setEnabled(true);
}

void TFormularioPrincipal::Timer5Timer()
{
    Label3->setText(QString::number(RepeatCounter));
    ++RepeatCounter;
    qint32 shown = 0;
    qint32 seconds = 0;
    try {
        shown = platform::ParseDecimalInteger(Label3->text());
        seconds = platform::ParseDecimalInteger(EditSegundos->text());
    } catch (const platform::Error&) {
        RepetirOn->setChecked(false);
        platform::ShowPlainMessageBox(
            QStringLiteral("Borre los segundos y vuelva a introducirlos.\nDelete the seconds and "
                           "introduce them again."));
        return;
    }
    if (shown != seconds)
        return;
    int looped = 0;
    while (looped < 2 && !loopRadios()[looped]->isChecked())
        ++looped;
    restartRepeatCount();
    platform::clickByCode(messageSlot(looped).button);
}

void TFormularioPrincipal::Timer3Timer()
{
    for (int index = 0; index < 3; ++index)
        loopRadios()[index]->setEnabled(RepetirOn->isChecked() && MessageLoaded[index]);
}

void TFormularioPrincipal::EditSegundosClick()
{
    RepetirOn->setChecked(false);
}
