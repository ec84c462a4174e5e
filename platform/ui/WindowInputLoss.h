#pragma once

#include <QObject>
#include <QWidget>

namespace platform {

// Tells when a window can no longer receive the releases of the mouse buttons pressed on it:
// it was hidden, minimized or unmapped (a window that stops being viewable ends the X server's
// grab of a press, whose release then goes to whatever window is under the pointer), or the
// program lost the input to another program. A modal window of the program's own is none of
// these. Told later, outside the event that showed it, once for the signs that come together.
class WindowInputLoss final : public QObject {
    Q_OBJECT
public:
    // A child of the window.
    explicit WindowInputLoss(QWidget* window);
    ~WindowInputLoss() override;

signals:
    void lost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showsLoss(const QObject* watched, const QEvent& event) const;
    void reportLater();

    QWidget* const window_;
    bool reportPending_ = false;
};

} // namespace platform
