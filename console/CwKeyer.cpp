// CW mode: the keyboard's '.' and '-' send Morse elements, and a one-second timer releases the
// line on its second tick after the last one.
#include "console/MainWindow.h"

#include "dialogs/CwToneDialog.h"
#include "platform/audio/ToneService.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Error.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr int dotMs = 175;
constexpr int dashMs = 350;
// The release tick: the counter starts at 1 with each element and rises once a second.
constexpr qint32 cwReleaseTick = 3;

// The length of the element a key sends; 0 for any other key.
int cwElementMs(int virtualKey)
{
    switch (virtualKey) {
    case platform::VkPeriodKey:
        return dotMs;
    case platform::VkMinusKey:
        return dashMs;
    default:
        return 0;
    }
}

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

void MainWindow::onCwModeActionTriggered()
{
    // The lamp decides: the menu item's mark toggles whatever happens.
    if (cwLamp->isLit())
        switchCwModeOff();
    else
        switchCwModeOn();
}

void MainWindow::switchCwModeOn()
{
    cwLamp->setLit(true);
    pttButton->setEnabled(false);
    uncheckAndDisable(latchCheck);
    // No control left enabled could end a latched transmission.
    if (pttLatched)
        releaseTransmitter(RogerBeep::RbAndTx);
    uncheckAndDisable(playOnlyCheck);
    uncheckAndDisable(repeatCheck);
    setAllEnabled({messageButtons[0], messageButtons[1], messageButtons[2], secondsLabel,
                      countdownLabel, secondsEdit},
        false);
    uncheckAndDisable(keyboardCheck);
    uncheckAndDisable(voxCheck);
    rogerBeepAction->setChecked(false);
    rogerBeepLamp->setLit(false);
    // The modes' own handlers enabled these again on their way out.
    pttButton->setEnabled(false);
    latchCheck->setEnabled(false);
    cwReleaseTimer->setEnabled(true);
}

void MainWindow::switchCwModeOff()
{
    cwLamp->setLit(false);
    setAllEnabled({latchCheck, playOnlyCheck, messageButtons[0], messageButtons[1],
                      messageButtons[2], pttButton},
        true);
    pttButton->setFocus();
    cwReleaseTimer->setEnabled(false);
    releasePendingCwElement();
    setAllEnabled({keyboardCheck, voxCheck}, true);
    const bool anyMessageFile = std::ranges::any_of(messageFileDialogs,
        [](const platform::FileDialog& dialog) { return !dialog.fileName.isEmpty(); });
    if (anyMessageFile)
        setAllEnabled({repeatCheck, secondsLabel, countdownLabel, secondsEdit}, true);
}

// The stopped timer will not end the last element's transmission: it ends now, as the timer
// would have.
void MainWindow::releasePendingCwElement()
{
    if (cwReleaseTicks >= cwReleaseTick)
        return;
    cwReleaseTicks = cwReleaseTick;
    if (keyingPort->connected())
        releaseTransmitter(RogerBeep::RbOnly);
}

void MainWindow::sendCwElement(const platform::KeyStroke& key)
{
    const int lengthMs = cwElementMs(key.virtualKey);
    if (!cwLamp->isLit() || lengthMs == 0)
        return;
    if (!key.repeat)
        cwKeyFailureShown_ = false;
    try {
        keyTransmitter(KeyingOpen::Plain);
    } catch (const platform::Error&) {
        // A held key repeats: one box for the press.
        if (cwKeyFailureShown_)
            return;
        cwKeyFailureShown_ = true;
        throw;
    }
    platform::beep(cwToneHz, lengthMs);
    cwReleaseTicks = 1;
}

void MainWindow::onCwReleaseTimerTimeout()
{
    if (++cwReleaseTicks == cwReleaseTick)
        releaseTransmitter(RogerBeep::RbOnly);
}

void MainWindow::onCwToneActionTriggered()
{
    platform::ShowModal(*cwToneDialog);
}
