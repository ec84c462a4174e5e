#pragma once

#include "platform/audio/PeakMeter.h"
#include "platform/ui/LevelDisplay.h"
#include "platform/ui/Timer.h"

// A meter on a live capture, which goes on delivering: the level set last reaches the display
// at once and again at every block of the clock, as long as the feed lives.
class LevelFeed {
public:
    static constexpr int blockMs = 10;

    explicit LevelFeed(platform::LevelDisplay& display) : display_(display)
    {
        QObject::connect(&blocks_, &platform::Timer::timeout, [this] { deliver(); });
    }

    void set(double db)
    {
        level_ = db;
        deliver();
        blocks_.setEnabled(true);
    }

private:
    void deliver()
    {
        display_.deliverLevel(
            level_, platform::PeakMeter::silenceLevel, platform::PeakMeter::fullScaleLevel);
    }

    platform::LevelDisplay& display_;
    double level_ = platform::PeakMeter::silenceLevel;
    platform::Timer blocks_ {blockMs, false};
};
