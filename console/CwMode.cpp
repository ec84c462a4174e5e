// CW mode in the main window: which controls it unchecks and disables, and gives back.
#include "console/MainWindow.h"

#include "platform/serial/Lamp.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void setAllEnabled(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void uncheckAndDisable(QAbstractButton* box)
{
    box->setChecked(false);
    box->setEnabled(false);
}

} // namespace

void MainWindow::onCwModeChanged(bool on)
{
    ui_.cwLamp->setLit(on);
    on ? switchCwModeOn() : switchCwModeOff();
}

void MainWindow::switchCwModeOn()
{
    ui_.pttButton->setEnabled(false);
    uncheckAndDisable(ui_.latchCheck);
    KeyingLine& line = station_.keyingLine();
    // No control left enabled could end a latched transmission.
    if (line.isLatched())
        line.release(KeyingLine::RogerBeep::WhenOnAndKeyed);
    uncheckAndDisable(ui_.playOnlyCheck);
    uncheckAndDisable(ui_.repeatCheck);
    setAllEnabled({ui_.messageButtons[0], ui_.messageButtons[1], ui_.messageButtons[2],
                      ui_.secondsLabel, ui_.countdownLabel, ui_.secondsEdit},
        false);
    uncheckAndDisable(ui_.keyboardCheck);
    uncheckAndDisable(ui_.voxCheck);
    line.setRogerBeep(false);
    // The modes' own handlers enabled these again on their way out.
    ui_.pttButton->setEnabled(false);
    ui_.latchCheck->setEnabled(false);
}

void MainWindow::switchCwModeOff()
{
    setAllEnabled({ui_.latchCheck, ui_.playOnlyCheck, ui_.messageButtons[0],
                      ui_.messageButtons[1], ui_.messageButtons[2], ui_.pttButton},
        true);
    ui_.pttButton->setFocus();
    setAllEnabled({ui_.keyboardCheck, ui_.voxCheck}, true);
    if (station_.messages().anyFileChosen())
        setAllEnabled(
            {ui_.repeatCheck, ui_.secondsLabel, ui_.countdownLabel, ui_.secondsEdit}, true);
}
