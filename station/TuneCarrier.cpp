/*
 * Drives TUNE: on keys the line and starts the carrier only when the line is RTS; off closes the
 * line and cuts the carrier through platform::runEveryStep.
 */
#include "station/TuneCarrier.h"

#include "platform/ui/ErrorGuard.h"
#include "station/KeyingLine.h"

TuneCarrier::TuneCarrier(KeyingLine& line, QObject* parent) : QObject(parent), line_(line) { }

void TuneCarrier::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    // onChanged is emitted before keying, so a keying that fails is followed by a second emission,
    // of false, before the error is rethrown.
    emit onChanged(on);
    if (on) {
        start();
        return;
    }
    platform::runEveryStep([this] { line_.close(); }, [this] { worker_.cutCarrier(); });
}

void TuneCarrier::start()
{
    try {
        line_.key();
    } catch (...) {
        // Nothing was keyed: there is nothing for the end of tuning to release.
        on_ = false;
        emit onChanged(false);
        throw;
    }
    if (line_.line() == platform::OutputLine::Rts)
        worker_.startCarrier();
}
