#pragma once

#include "platform/ui/SegmentTextValue.h"

#include <QWidget>

namespace platform {

// A one-row segment-style text display.
class SegmentText : public QWidget {
    Q_OBJECT
public:
    explicit SegmentText(QWidget* parent = nullptr);

    SegmentTextValue& value() { return value_; }
    QString text() const { return value_.text(); }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SegmentTextValue value_;
};

} // namespace platform
