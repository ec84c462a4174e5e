#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace platform {

// A balloon of the tray icon: a small frameless window with the information icon, a title and
// a text, held for a while or until clicked. Showing another replaces the one showing.
class TrayBalloon : public QFrame {
    Q_OBJECT
public:
    explicit TrayBalloon(int holdMs = 5000);

    // Shows the balloon beside the area (the icon's place on the screen), or in the corner of
    // the screen when the area is empty.
    void showBeside(const QRect& area, const QString& title, const QString& text);
    QString title() const;
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeBeside(const QRect& area);

    QLabel* title_;
    QLabel* text_;
    QTimer hold_;
};

} // namespace platform
