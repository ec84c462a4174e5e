#pragma once

#include "platform/ui/SegmentTextValue.h"

#include <QWidget>

namespace platform {

// A one-row segment-style text display of a text value, its own or one it is given to show.
class SegmentText : public QWidget {
    Q_OBJECT
public:
    explicit SegmentText(QWidget* parent = nullptr);

    SegmentTextValue& value() { return *value_; }
    QString text() const { return value_->text(); }
    void setText(const QString& text);
    // Shows this value from now on; it must outlive the display.
    void show(SegmentTextValue& value) { value_ = &value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SegmentTextValue own_;
    SegmentTextValue* value_ = &own_;
};

} // namespace platform
