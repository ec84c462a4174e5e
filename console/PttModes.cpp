// The P.T.T. button's modes "P.T.T. Fijo", "Teclado" and "Solo Rep.", the keying line's choice
// and the roger beep: what each enables, unchecks and focuses.
#include "console/MainWindow.h"

#include "console/ConsoleTexts.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/MessageBoxes.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QPushButton>

// In "Solo Rep." or "Teclado" the focus stays on the port chooser; otherwise the P.T.T. button is
// enabled and takes the focus, so the space bar keys.
void MainWindow::onLineChosen()
{
    const OperatingModes& modes = station_.modes();
    if (modes.repeaterOnly || modes.keyboard) {
        ui_.keyingPortChooser->setFocus();
    } else {
        ui_.pttButton->setEnabled(true);
        ui_.pttButton->setFocus();
    }
}

void MainWindow::onLatchCheckToggled()
{
    // Does nothing in "Solo Rep." or while the button is disabled; otherwise it switches the
    // repeat loop off.
    if (station_.modes().repeaterOnly || !ui_.pttButton->isEnabled())
        return;
    station_.repeatLoop().setOn(false);
    ui_.pttButton->setFocus();
}

void MainWindow::onKeyboardCheckToggled()
{
    const OperatingModes& modes = station_.modes();
    // Turning "Teclado" on is ignored in "Solo Rep."; otherwise it asks for keyboard keying and
    // disables the button. Turning it off releases the line and gives the button back unless "Solo
    // Rep." is on.
    if (modes.keyboard) {
        if (modes.repeaterOnly)
            return;
        emit keyboardKeyRequested();
        ui_.pttButton->setEnabled(false);
        return;
    }
    station_.keyingLine().release(KeyingLine::RogerBeep::WhenOnAndKeyed);
    ui_.pttButton->setEnabled(!modes.repeaterOnly);
    if (!modes.repeaterOnly)
        ui_.pttButton->setFocus();
}

void MainWindow::focusKeyingPortChooser()
{
    ui_.keyingPortChooser->setFocus();
}

void MainWindow::onPlayOnlyCheckToggled()
{
    // keyMode is read before the keyboard box is unchecked below, so a line keyed in "Teclado" is
    // still released.
    const bool repeaterOnly = station_.modes().repeaterOnly;
    const bool keyMode = station_.modes().keyboard;
    ui_.pttButton->setEnabled(!repeaterOnly && !keyMode);
    if (repeaterOnly) {
        ui_.keyboardCheck->setEnabled(false);
        ui_.keyboardCheck->setChecked(false);
        ui_.latchCheck->setEnabled(false);
        ui_.latchCheck->setChecked(false);
        ui_.voxCheck->setChecked(false);
        ui_.voxCheck->setEnabled(false);
        if (keyMode)
            station_.keyingLine().release(KeyingLine::RogerBeep::WhenOnAndKeyed);
        ui_.keyingPortChooser->setFocus();
        return;
    }
    // Leaving "Solo Rep." re-enables the boxes it disabled, focuses the button only when "Teclado"
    // is off, and ends any latch.
    ui_.keyboardCheck->setEnabled(true);
    ui_.latchCheck->setEnabled(true);
    if (!keyMode)
        ui_.pttButton->setFocus();
    ui_.voxCheck->setEnabled(true);
    station_.keyingLine().endLatch();
}

void MainWindow::onRepeatCheckCharTyped()
{
    // In "Teclado" mode the button is disabled and cannot take the focus.
    if (!station_.modes().repeaterOnly && ui_.pttButton->isEnabled())
        ui_.pttButton->setFocus();
}

void MainWindow::onRogerBeepActionTriggered()
{
    KeyingLine& line = station_.keyingLine();
    // Each choice of the menu item flips the stored roger beep setting.
    line.setRogerBeep(!line.rogerBeepOn());
}

// The port closed itself before reporting the loss, which ended any latch with it.
void MainWindow::onKeyingPortLost()
{
    platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
        station_.language().text(ConsoleTexts::portLost));
}
