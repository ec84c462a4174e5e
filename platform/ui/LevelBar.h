#pragma once

#include "platform/ui/BarValue.h"

#include <QString>
#include <QWidget>

namespace platform {

// A level or progress bar drawing a BarValue, its own or one it is given to show; repaints
// itself when the value moves, which a meter may change on the audio thread.
class LevelBar : public QWidget {
    Q_OBJECT
public:
    LevelBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    BarValue& bar() { return *bar_; }
    const BarValue& bar() const { return *bar_; }
    double value() const { return bar_->value(); }
    void setValue(double value) { bar_->setValue(value); }
    // Shows this value from now on; it must outlive the bar.
    void show(BarValue& value) { bar_ = &value; }

    void setBarColor(const QColor& color) { barColor_ = color; }
    // A caption drawn over the bar.
    void setCaption(const QString& caption) { caption_ = caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintWhenMoved();

    BarValue own_;
    BarValue* bar_ = &own_;
    Qt::Orientation orientation_;
    QColor barColor_;
    QString caption_;
    double paintedFraction_ = -1.0;
};

} // namespace platform
