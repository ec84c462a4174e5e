/*
 * Paints the shown value's text centred, green on black, cut to its first five characters; setText
 * writes into that value and schedules a repaint.
 */
#include "platform/ui/SegmentText.h"

#include <QPainter>

namespace platform {

SegmentText::SegmentText(QWidget* parent) : QWidget(parent) { }

void SegmentText::setText(const QString& text)
{
    value_->setText(text);
    update();
}

void SegmentText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QColor(Qt::green));
    painter.drawText(rect(), Qt::AlignCenter, text().left(5));
}

} // namespace platform
