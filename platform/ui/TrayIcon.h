#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSet>

namespace platform {

class Timer;

// The icon in the notification area, with its list of images and its animation, on the
// installed tray service. Every press is followed by one release: a button held when the icon
// leaves its tray is reported released then.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(const QIcon& initialIcon, QObject* parent = nullptr);
    ~TrayIcon() override;

    void setImages(const QList<QIcon>& images) { images_ = images; }
    void setVisible(bool visible);
    // False where no tray shows the icon: a window hidden then could not be brought back.
    bool isInTray() const;
    void setToolTip(const QString& text);

    int iconIndex() const { return iconIndex_; }
    // Shows that image of the list; an index outside the list changes nothing.
    void setIconIndex(int index);
    // While on, steps through the list every interval, from the last image back to the first.
    bool animate() const;
    void setAnimate(bool on);
    int animateInterval() const;
    void setAnimateInterval(int intervalMs);

    void showBalloon(const QString& title, const QString& text);

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void doubleClicked(Qt::MouseButton button);

private:
    void step();
    void press(Qt::MouseButton button);
    void release(Qt::MouseButton button);
    void releaseHeldButtons();

    QList<QIcon> images_;
    int iconIndex_ = -1;
    Timer* animation_;
    QSet<Qt::MouseButton> held_;
};

// Loads an icon file; raises platform::Error naming the file when it cannot be read.
QIcon loadIconFile(const QString& fileName);

} // namespace platform
