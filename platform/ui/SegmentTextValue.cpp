/*
 * Whichever came last wins: setText records the delivery serial it saw, and text returns the
 * stored text only while no delivery has bumped that serial since.
 */
#include "platform/ui/SegmentTextValue.h"

#include <QLocale>

namespace platform {

QString SegmentTextValue::text() const
{
    // Acquire pairs with the delivery's release, so the level read next is at least as new as the
    // bump.
    if (levelSerial_.load(std::memory_order_acquire) == textSerial_)
        return text_;
    return formatLevel(level_.load(std::memory_order_relaxed));
}

void SegmentTextValue::setText(const QString& text)
{
    text_ = text;
    textSerial_ = levelSerial_.load(std::memory_order_acquire);
}

void SegmentTextValue::deliverLevel(double level, double, double)
{
    level_.store(level, std::memory_order_relaxed);
    levelSerial_.fetch_add(1, std::memory_order_release);
}

QString SegmentTextValue::formatLevel(double level)
{
    // The operator's locale decides the decimal separator, nothing else of the number.
    return QString::number(level, 'g', 15).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace platform
