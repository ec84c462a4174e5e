// The repeat loop: "Repetir On", the seconds field, the loop radios and the countdown.
#include "console/MainWindow.h"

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

// The count restarts at 1 because each countdown tick first shows the current count and then
// advances it.
void MainWindow::restartRepeatCount()
{
    repeatCounter = 1;
    countdownLabel->setText(QStringLiteral("0"));
}

void MainWindow::onRepeatCheckToggled()
{
    const bool on = repeatCheck->isChecked();
    // Only the exact text "0" is refused; the box is then unchecked again and the focus goes to
    // the field.
    if (on && secondsEdit->text() == QLatin1String("0")) {
        platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
            chooseLanguageText(
                QStringLiteral("En el campo Segundos introduzca un número mayor que cero."),
                QStringLiteral("In the Seconds field enter a number greater than zero.")));
        secondsEdit->setFocus();
        repeatCheck->setChecked(false);
        return;
    }
    // A nonzero progress bar means a message is playing; the count is then left alone, because the
    // end of the message restarts the countdown itself.
    const bool messageInProgress = messageProgressBar->value() != 0;
    if (!messageInProgress) {
        restartRepeatCount();
        if (on)
            countdownTimer->setEnabled(true);
    }
    if (!on)
        countdownTimer->setEnabled(false);
    chooseLoopRadioOnce();
}

void MainWindow::chooseLoopRadioOnce()
{
    // Picks a loop radio only the first time; once the flag is 1 the operator's choice stands.
    if (loopRadioAutoChosen != 0)
        return;
    // The first slot with a file name is checked, so with files only in slots 2 and 3 the second
    // radio is chosen.
    for (int index = 0; index < 3; ++index) {
        if (!messageFileDialogs[index].fileName.isEmpty()) {
            loopRadios[index]->setChecked(true);
            loopRadioAutoChosen = 1;
            return;
        }
    }
}

void MainWindow::onLoopRadioToggled(int index)
{
    messagePlayer.setFileName(messageFileDialogs[index].fileName);
    restartRepeatCount();
    // The countdown keys the transmitter: never while the box shows the loop as off.
    if (repeatCheck->isChecked())
        countdownTimer->setEnabled(true);
}

// With "5" in the seconds field the ticks show 1, 2, 3, 4 and 5; on the fifth tick the shown count
// equals the field, the count restarts and the looped message's button is pressed.
void MainWindow::onCountdownTimerTimeout()
{
    countdownLabel->setText(QString::number(repeatCounter));
    ++repeatCounter;
    qint32 shown = 0;
    qint32 seconds = 0;
    try {
        shown = platform::parseDecimalInteger(countdownLabel->text());
        seconds = platform::parseDecimalInteger(secondsEdit->text());
    } catch (const platform::Error&) {
        repeatCheck->setChecked(false);
        platform::showPlainMessageBox(
            QStringLiteral("Borre los segundos y vuelva a introducirlos.\nDelete the seconds and "
                           "introduce them again."));
        return;
    }
    if (shown != seconds)
        return;
    int looped = 0;
    // The first checked radio among the first two wins; if neither is checked, the third message
    // plays.
    while (looped < 2 && !loopRadios[looped]->isChecked())
        ++looped;
    restartRepeatCount();
    try {
        onMessageButtonClicked(looped);
    } catch (...) {
        // A loop whose message cannot start is over, rather than checked and dead.
        repeatCheck->setChecked(false);
        throw;
    }
}

void MainWindow::onLoopRadioTimerTimeout()
{
    // A loop radio is enabled only while "Repetir On" is checked and its slot holds a loaded
    // message.
    for (int index = 0; index < 3; ++index)
        loopRadios[index]->setEnabled(repeatCheck->isChecked() && messageLoaded[index]);
}

void MainWindow::onSecondsEditClicked()
{
    repeatCheck->setChecked(false);
}
