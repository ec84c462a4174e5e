/*
 * Paints a fixed 25-pixel round lamp in red or green, dark when unlit, and repaints and signals
 * only when setLit() actually changes the state.
 */
#include "platform/serial/Lamp.h"

#include <QPainter>
#include <QRadialGradient>

namespace platform {

Lamp::Lamp(Kind kind, QWidget* parent)
    : QWidget(parent),
      litColor_(kind == Kind::Red ? QColor(0xff, 0x30, 0x30) : QColor(0x30, 0xe0, 0x40))
{
    setFixedSize(25, 25);
}

void Lamp::setLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    update();
    emit changed(lit);
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF lamp = QRectF(rect()).adjusted(3, 3, -3, -3);
    // An unlit lamp uses its colour darkened by a factor of four and a weaker highlight; the
    // highlight sits three pixels up and left of the centre.
    const QColor base = lit_ ? litColor_ : litColor_.darker(400);
    QRadialGradient shine(lamp.center() - QPointF(3, 3), lamp.width() / 1.5);
    shine.setColorAt(0.0, lit_ ? base.lighter(170) : base.lighter(130));
    shine.setColorAt(1.0, base);
    painter.setBrush(shine);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    painter.drawEllipse(lamp);
}

} // namespace platform
