#include "station/Vox.h"

#include "platform/audio/PeakMeter.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Timer.h"
#include "station/AudioChains.h"
#include "station/KeyingLine.h"
#include "station/MessageDeck.h"

#include <array>

namespace {

constexpr int levelTestMs = 5;

struct VoxThresholds {
    int keyDb;
    int holdDb;
};

// By sensitivity position, 0 at the top. A position holds at the key level of the one above it,
// so the line does not chatter around the key level.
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

Vox::Vox(KeyingLine& line, AudioChains& audio, const MessageDeck& deck, QObject* parent)
    : QObject(parent),
      line_(line),
      audio_(audio),
      deck_(deck),
      levelTest_(new platform::Timer(levelTestMs, false, this)),
      release_(new platform::Timer(defaultDelayMs, false, this))
{
    platform::connectGuarded(levelTest_, &platform::Timer::timeout, this, [this] { test(); });
    platform::connectGuarded(
        release_, &platform::Timer::timeout, this, [this] { releaseAfterDelay(); });
}

void Vox::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    emit onChanged(on);
    levelTest_->setEnabled(on);
    release_->setEnabled(on);
    keyFailureShown_ = false;
    if (!on)
        line_.close();
}

int Vox::delayMs() const
{
    return release_->interval();
}

void Vox::setDelayMs(int delayMs)
{
    // Zero or less would never release a VOX keying.
    release_->setInterval(delayMs > 0 ? delayMs : defaultDelayMs);
}

double Vox::level() const
{
    platform::BarValue& level
        = deck_.isPlaying() ? audio_.messageLevel() : audio_.microphoneLevel();
    // Until its meter reports, a level is 0 on its 0 to 100 range: that is no sound at all.
    if (!level.delivered())
        return platform::PeakMeter::silenceLevel;
    return level.value();
}

void Vox::test()
{
    if (!on_)
        return;
    const double now = level();
    const VoxThresholds& thresholds = voxThresholds.at(std::size_t(sensitivity_));
    keyWhenLoud(now, thresholds.keyDb);
    holdWhenLoud(now, thresholds.holdDb);
}

void Vox::keyWhenLoud(double level, int keyDb)
{
    if (level < keyDb)
        return;
    try {
        line_.key(KeyingLine::Opening::EndingRepeatLoop);
    } catch (const platform::Error&) {
        if (keyFailureShown_)
            return;
        keyFailureShown_ = true;
        throw;
    }
    keyFailureShown_ = false;
}

void Vox::holdWhenLoud(double level, int holdDb)
{
    if (level >= holdDb)
        release_->setEnabled(false);
    release_->setEnabled(true);
}

void Vox::releaseAfterDelay()
{
    if (!on_)
        return;
    line_.release(KeyingLine::RogerBeep::WhenOnAndKeyed);
}
