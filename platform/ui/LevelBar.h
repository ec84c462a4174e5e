#pragma once

#include "platform/ui/BarValue.h"

#include <QString>
#include <QWidget>

namespace platform {

// A level or progress bar drawing its BarValue; repaints itself when the value moves, which a
// meter may change on the audio thread.
class LevelBar : public QWidget {
    Q_OBJECT
public:
    LevelBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    BarValue& bar() { return bar_; }
    const BarValue& bar() const { return bar_; }
    double value() const { return bar_.value(); }
    void setValue(double value) { bar_.setValue(value); }

    void setBarColor(const QColor& color) { barColor_ = color; }
    // A caption drawn over the bar.
    void setCaption(const QString& caption) { caption_ = caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintWhenMoved();

    BarValue bar_;
    Qt::Orientation orientation_;
    QColor barColor_;
    QString caption_;
    double paintedFraction_ = -1.0;
};

} // namespace platform
