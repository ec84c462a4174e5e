#include "station/TxTimeout.h"

#include "platform/audio/ToneService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "station/KeyingLine.h"
#include "station/StationTexts.h"

namespace {

constexpr int tickMs = 1000;

} // namespace

TxTimeout::TxTimeout(KeyingLine& line, QObject* parent)
    : QObject(parent), line_(line), timer_(new platform::Timer(tickMs, false, this))
{
    platform::connectGuarded(timer_, &platform::Timer::timeout, this, [this] { tick(); });
    // The clock belongs to the latch: whatever ends it, or closes the port, stops it.
    connect(&line_, &KeyingLine::latchEnded, this, &TxTimeout::stop);
}

void TxTimeout::start()
{
    if (timer_->isEnabled())
        return;
    seconds_ = 1;
    timer_->setEnabled(true);
}

void TxTimeout::stop()
{
    seconds_ = 1;
    timer_->setEnabled(false);
}

bool TxTimeout::isRunning() const
{
    return timer_->isEnabled();
}

void TxTimeout::tick()
{
    ++seconds_;
    if (!line_.isKeyed())
        return;
    if (seconds_ > beepsAfterSeconds) {
        for (int beep = 0; beep < 3; ++beep)
            platform::beep(1000, 50);
    }
    // The clock goes on ticking and beeping while the box is open.
    if (seconds_ == warningAtSeconds)
        platform::showPlainMessageBox(QString::fromUtf8(StationTexts::longTransmissionWarning));
}
