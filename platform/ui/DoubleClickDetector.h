#pragma once

#include <QtGlobal>

namespace platform {

// Tells the press that completes a double click (a second press of the same button within the
// interval) from a plain press. Times are the window system's millisecond stamps, which wrap.
class DoubleClickDetector {
public:
    bool completesDoubleClick(int button, quint32 timeMs, int intervalMs)
    {
        const bool completes = awaitingSecond_ && button == button_
            && quint32(timeMs - timeMs_) <= quint32(intervalMs);
        // A third press starts the next double click.
        awaitingSecond_ = !completes;
        button_ = button;
        timeMs_ = timeMs;
        return completes;
    }

private:
    bool awaitingSecond_ = false;
    int button_ = 0;
    quint32 timeMs_ = 0;
};

} // namespace platform
