#include "station/CwKeyer.h"

#include "platform/audio/ToneService.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Timer.h"
#include "station/KeyingLine.h"

namespace {

constexpr int releaseClockMs = 1000;
constexpr int releaseTick = 3;

} // namespace

CwKeyer::CwKeyer(KeyingLine& line, QObject* parent)
    : QObject(parent), line_(line), releaseClock_(new platform::Timer(releaseClockMs, false, this))
{
    platform::connectGuarded(releaseClock_, &platform::Timer::timeout, this, [this] { tick(); });
}

void CwKeyer::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    // What the mode changes elsewhere happens first: switching on may release a latched
    // transmission, and the release clock starts once that is over.
    emit onChanged(on);
    releaseClock_->setEnabled(on);
    if (!on)
        releasePendingElement();
}

// The stopped clock will not end the last element's transmission: it ends now, as the clock
// would have.
void CwKeyer::releasePendingElement()
{
    if (releaseTicks_ >= releaseTick)
        return;
    releaseTicks_ = releaseTick;
    if (line_.isKeyed())
        line_.release(KeyingLine::RogerBeep::WhenOn);
}

void CwKeyer::send(Element element, bool repeated)
{
    if (!on_)
        return;
    if (!repeated)
        keyFailureShown_ = false;
    try {
        line_.key();
    } catch (const platform::Error&) {
        if (keyFailureShown_)
            return;
        keyFailureShown_ = true;
        throw;
    }
    // Counted from the element before its tone, so that the clock releases whatever the tone does.
    releaseTicks_ = 1;
    platform::beep(toneHz_, element == Element::Dot ? dotMs : dashMs);
}

void CwKeyer::tick()
{
    if (++releaseTicks_ == releaseTick)
        line_.release(KeyingLine::RogerBeep::WhenOn);
}
