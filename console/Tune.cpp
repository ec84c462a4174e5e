// "TUNE": keys the line for tuning, with a long carrier tone on the RTS line.
#include "console/MainWindow.h"

#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

void MainWindow::onTuneCheckToggled()
{
    if (!tuneCheck->isChecked()) {
        // The end of tuning sends no roger beep.
        platform::runEveryStep(
            [this] { keyingPort->close(); }, [this] { tuneWorker.cutCarrier(); });
        return;
    }
    try {
        keyTransmitter(KeyingOpen::Plain);
    } catch (...) {
        // Nothing is keyed, as the box shows then; there is nothing for its handler to release.
        const QSignalBlocker quiet(tuneCheck);
        tuneCheck->setChecked(false);
        throw;
    }
    if (rtsRadio->isChecked())
        tuneWorker.startCarrier();
}
