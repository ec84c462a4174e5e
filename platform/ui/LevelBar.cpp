/*
 * Draws a BarValue as a filled bar and repaints only when its fraction of the range has changed.
 * Every bar's constructor connects it to one shared 40 ms timer. On each tick repaintWhenMoved
 * compares the current fraction with paintedFraction_, which paintEvent records, and asks for an
 * update when the two differ.
 */
#include "platform/ui/LevelBar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace platform {
namespace {

constexpr int refreshMs = 40;

// One timer looks at every bar: a timer of each would wake the program once per bar.
QTimer& sharedRefresh()
{
    // If the timer was destroyed, QPointer is null and a new timer is built, so no dangling
    // reference is returned.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->start(refreshMs);
    }
    return *timer;
}

double fractionOf(const BarValue& bar)
{
    const double span = bar.maximum() - bar.minimum();
    // A span of zero or less fills nothing instead of dividing by it; with range -60..0 and value
    // -15 the fraction is 45/60 = 0.75.
    return span > 0.0 ? (bar.value() - bar.minimum()) / span : 0.0;
}

} // namespace

LevelBar::LevelBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      barColor_(QColor(0x2e, 0xa0, 0x43))
{
    connect(&sharedRefresh(), &QTimer::timeout, this, &LevelBar::repaintWhenMoved);
}

void LevelBar::repaintWhenMoved()
{
    if (fractionOf(*bar_) != paintedFraction_)
        update();
}

void LevelBar::paintEvent(QPaintEvent*)
{
    paintedFraction_ = fractionOf(*bar_);
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, QColor(0xf5, 0xf5, 0xf5));
    QRect filled = frame.adjusted(1, 1, 0, 0);
    if (orientation_ == Qt::Vertical) {
        // Vertical bars fill from the bottom: 100 pixels at 0.75 give 75, so the top becomes
        // bottom - 74.
        const int height = int(filled.height() * paintedFraction_);
        filled.setTop(filled.bottom() - height + 1);
    } else {
        filled.setWidth(int(filled.width() * paintedFraction_));
    }
    painter.fillRect(filled, barColor_);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(frame, Qt::AlignCenter, caption_);
    }
}

} // namespace platform
