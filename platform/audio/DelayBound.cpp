#include "platform/audio/DelayBound.h"

#include <algorithm>

namespace platform {

DelayBound::Plan DelayBound::plan(std::optional<std::ptrdiff_t> heldFrames,
    std::size_t waitingFrames, Source source, Clock::time_point now)
{
    const std::size_t allowed = source.blockFrames + targetFrames_ + source.leadFrames;
    // Unknown right after a restart, until the server's figure has caught up: go on from there.
    // Before the first figure there is nothing to measure a backlog against.
    if (!heldFrames)
        return placed_ ? Plan {} : restart(waitingFrames, std::max(allowed, waitingFrames), now);
    if (*heldFrames < 0) {
        // Live audio after a stall comes in a burst: the server drops what arrives too late and
        // the timeline holds. Only a source late for longer has lost it. A file player's audio
        // is never late: it starts after a pause.
        if (!placed_ || source.leadFrames > 0)
            return restart(waitingFrames, allowed, now);
        // The server's figures lag after a placement; placing again at once would empty the
        // device's queue again and again.
        if (!onTime_ && now - placedAt_ < window_)
            return {};
        if (!lateSince_) {
            lateSince_ = now;
            if (onTime_)
                raiseTarget(now);
        }
        return now - *lateSince_ < latePatience ? Plan {} : restart(waitingFrames, allowed, now);
    }
    lateSince_.reset();
    if (!placed_)
        return restart(waitingFrames, allowed, now);
    onTime_ = true;
    const std::size_t newest = static_cast<std::size_t>(*heldFrames) + waitingFrames;
    windowMinimum_ = std::min(windowMinimum_, newest);
    if (now - windowStart_ < window_)
        return {};
    const std::size_t lowest = windowMinimum_;
    startWindow(now);
    easeTarget(now);
    if (lowest <= allowed + slackFrames_)
        return {};
    const std::size_t excess = lowest - allowed;
    // A cut inside the waiting frames needs some of them on both sides to fade over.
    if (excess + 2 * fadeFrames <= waitingFrames)
        return {.dropFrames = excess, .restartAheadFrames = std::nullopt};
    return restart(waitingFrames, allowed, now);
}

DelayBound::Plan DelayBound::restart(
    std::size_t waitingFrames, std::size_t allowedFrames, Clock::time_point now)
{
    placed_ = true;
    placedAt_ = now;
    onTime_ = false;
    lateSince_.reset();
    startWindow(now);
    const std::size_t dropped = waitingFrames > allowedFrames ? waitingFrames - allowedFrames : 0;
    return {.dropFrames = dropped, .restartAheadFrames = allowedFrames - (waitingFrames - dropped)};
}

void DelayBound::raiseTarget(Clock::time_point now)
{
    targetFrames_ = std::min(targetFrames_ + targets_.stepFrames, targets_.highestFrames);
    targetSetAt_ = now;
}

void DelayBound::easeTarget(Clock::time_point now)
{
    if (targetFrames_ == targets_.lowestFrames || now - targetSetAt_ < targets_.calm)
        return;
    targetFrames_ = std::max(targetFrames_ - targets_.stepFrames, targets_.lowestFrames);
    targetSetAt_ = now;
}

void DelayBound::startWindow(Clock::time_point now)
{
    windowStart_ = now;
    windowMinimum_ = std::numeric_limits<std::size_t>::max();
}

} // namespace platform
