#pragma once

#include "platform/ui/LevelDisplay.h"

#include <QString>
#include <atomic>

namespace platform {

// The text of a segment display: set as text by code on the UI thread, or as a level by a
// meter on the audio thread (no allocation there). Read on the UI thread.
class SegmentTextValue final : public LevelDisplay {
public:
    QString text() const;
    void setText(const QString& text);
    void deliverLevel(double level, double minimum, double maximum) override;

    // A level as text in general number format: up to 15 significant digits.
    static QString formatLevel(double level);

private:
    QString text_;
    std::atomic<double> level_ {0.0};
    // Bumped by every delivery; the text is a level's when it differs from textSerial_.
    std::atomic<unsigned> levelSerial_ {0};
    unsigned textSerial_ = 0;
};

} // namespace platform
