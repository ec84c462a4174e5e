// VOX: keys the transmitter while the level is loud, releases it after a quiet delay.
#include "console/MainWindow.h"

#include "dialogs/VoxDelayDialog.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Conversion.h"
#include "platform/ui/Error.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Timer.h"

#include <QCheckBox>
#include <QSlider>
#include <array>

namespace {

constexpr int defaultVoxDelayMs = 1000;

struct VoxThresholds {
    int keyDb;
    int holdDb;
};

// By slider position, 0 at the top. A position holds at the key level of the one above it, so
// the line does not chatter around the key level.
constexpr std::array<VoxThresholds, 21> voxThresholds {{
    {0, 1},
    {-1, 0},
    {-2, -1},
    {-3, -2},
    {-4, -3},
    {-5, -4},
    {-6, -5},
    {-7, -6},
    {-8, -7},
    {-9, -8},
    {-10, -9},
    {-20, -10},
    {-30, -20},
    {-40, -30},
    {-50, -40},
    {-60, -50},
    {-70, -60},
    {-80, -70},
    {-90, -80},
    {-95, -90},
    {-100, -95},
}};

} // namespace

void MainWindow::setVoxDelay(qint32 delayMs)
{
    // Zero or less would never release a VOX keying.
    voxReleaseTimer->setInterval(delayMs > 0 ? delayMs : defaultVoxDelayMs);
}

void MainWindow::applyStoredVoxDelay()
{
    try {
        setVoxDelay(platform::parseDecimalInteger(settings.value(QStringLiteral("RetardoVox"))));
    } catch (const platform::Error&) {
        setVoxDelay(defaultVoxDelayMs);
    }
}

void MainWindow::onVoxCheckToggled()
{
    const bool on = voxCheck->isChecked();
    voxTimer->setEnabled(on);
    voxReleaseTimer->setEnabled(on);
    voxLamp->setLit(on);
    voxKeyFailureShown_ = false;
    if (!on)
        keyingPort->close();
}

double MainWindow::voxLevel() const
{
    const platform::LevelBar* bar = messagePlaying ? messageLevelBar : micLevelBar;
    // Until its meter reports, a bar shows 0 on its 0 to 100 range: that is no sound at all.
    if (!bar->bar().delivered())
        return platform::PeakMeter::silenceLevel;
    return bar->value();
}

void MainWindow::onVoxTimerTimeout()
{
    if (!voxCheck->isChecked())
        return;
    const double level = voxLevel();
    const VoxThresholds& thresholds = voxThresholds.at(std::size_t(voxSlider->value()));
    voxKeyStep(level, thresholds.keyDb);
    voxHoldStep(level, thresholds.holdDb);
}

void MainWindow::voxKeyStep(double level, int keyDb)
{
    if (level < keyDb)
        return;
    try {
        keyTransmitter(KeyingOpen::PrepareKeying);
    } catch (const platform::Error&) {
        // The level test runs every 5 ms: one box until VOX starts over or a keying succeeds.
        if (voxKeyFailureShown_)
            return;
        voxKeyFailureShown_ = true;
        throw;
    }
    voxKeyFailureShown_ = false;
}

void MainWindow::voxHoldStep(double level, int holdDb)
{
    if (level >= holdDb)
        voxReleaseTimer->setEnabled(false);
    voxReleaseTimer->setEnabled(true);
}

void MainWindow::onVoxReleaseTimerTimeout()
{
    if (!voxCheck->isChecked())
        return;
    releaseTransmitter(RogerBeep::RbAndTx);
}

void MainWindow::onVoxDelayActionTriggered()
{
    platform::ShowModal(*voxDelayDialog);
}
