#pragma once

#include <chrono>
#include <cstddef>
#include <limits>
#include <optional>

namespace platform {

// Keeps the delay of an output at its target. At every hand-over to the device it is told what
// the device still holds ahead of what it plays now, and plans where the waiting frames go:
//
// - right after the frames before, while the device holds a little;
// - `targetFrames` ahead of what it plays now, when it has run dry for good (a new stream, a
//   source that paused or is slower than the device): the device's queue starts afresh. A burst
//   after a stalled writer only finds it dry for a moment: the server drops what comes too late.
//   The server's figures lag after such a start, so for a window they cannot call for another;
// - when even the smallest delay of a whole window stays above the target, that excess is a
//   backlog (a burst after a stall, a source clock faster than the device's) that would stay on
//   the air for good: it is cut from the waiting frames when they hold it, else the device's
//   queue starts afresh.
//
// The target is what the device keeps beyond a block of the source, which must last until the
// next one. A source that runs ahead of the clock on purpose (a file player's lead) is allowed its
// lead on top, so that its audio plays whole from its first frame.
//
// The target adapts to how punctually the audio thread runs: each time live audio that was on
// time arrives too late (the device played silence) it rises a step, up to its highest; after a
// calm spell it comes down a step, the excess then leaving as a backlog does. The server's first
// figures after a start lag behind, so lateness before the audio has once been on time is none.
class DelayBound {
public:
    using Clock = std::chrono::steady_clock;

    struct Targets {
        std::size_t lowestFrames;
        std::size_t stepFrames;
        std::size_t highestFrames;
        Clock::duration calm; // without lateness, before the target comes down a step
    };

    // Faded out before a cut and in after it, so that it does not click.
    static constexpr std::size_t fadeFrames = 32;
    // How long live audio may arrive too late before its place on the device is given up.
    static constexpr Clock::duration latePatience = std::chrono::milliseconds(30);

    // What the source feeding the output asks for beyond the target.
    struct Source {
        std::size_t blockFrames = 0; // the most it delivers at once
        std::size_t leadFrames = 0; // how far ahead of the clock it runs on purpose
    };

    struct Plan {
        // Of the oldest waiting frames, how many to drop.
        std::size_t dropFrames = 0;
        // Set: empty the device's queue and start the frames kept this far ahead of what it
        // plays now. Unset: right after the frames handed on before.
        std::optional<std::size_t> restartAheadFrames;
    };

    DelayBound(Targets targets, std::size_t slackFrames, Clock::duration window)
        : targets_(targets),
          targetFrames_(targets.lowestFrames),
          slackFrames_(slackFrames),
          window_(window)
    {
    }

    std::size_t targetFrames() const { return targetFrames_; }

    // `heldFrames`: what the device holds ahead of what it plays, negative once it has played
    // past the last frame handed on, unset while it cannot tell. `waitingFrames` are about to go.
    Plan plan(std::optional<std::ptrdiff_t> heldFrames, std::size_t waitingFrames, Source source,
        Clock::time_point now);

private:
    Plan restart(std::size_t waitingFrames, std::size_t allowedFrames, Clock::time_point now);
    void startWindow(Clock::time_point now);
    void raiseTarget(Clock::time_point now);
    void easeTarget(Clock::time_point now);

    Targets targets_;
    std::size_t targetFrames_;
    std::size_t slackFrames_;
    Clock::duration window_;
    bool placed_ = false;
    bool onTime_ = false; // since the last placement
    Clock::time_point placedAt_;
    Clock::time_point windowStart_;
    std::size_t windowMinimum_ = std::numeric_limits<std::size_t>::max();
    std::optional<Clock::time_point> lateSince_;
    Clock::time_point targetSetAt_;
};

} // namespace platform
