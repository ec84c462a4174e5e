#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace platform {

// The key and mouse button releases that Qt drops because a modal window blocks, or blocked, the
// window they go to. The X server sends a key's release to the window that has the keyboard,
// which a window manager may leave on the main window when a box opens, and a button's release
// to the window that took its press; Qt lets neither through while that window is blocked. A box
// that blocked the window after a button's press makes Qt forget the press, so that its release
// reaches no control even once the box has gone: such a release is reported too, after Qt has
// handled it. Reported later, outside X event processing. Does nothing where the display is not
// X11.
class X11BlockedReleases final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11BlockedReleases(QObject* parent = nullptr);
    ~X11BlockedReleases() override;

signals:
    // The key as QKeyEvent::nativeScanCode() names it.
    void keyReleased(quint32 nativeScanCode);
    void buttonReleased(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool dropsInputTo(quint32 windowId) const;
    void notePress(quint32 detail, quint32 windowId);
    void reportButton(quint32 detail, quint32 windowId);
    template <typename Value>
    void reportLater(void (X11BlockedReleases::*signal)(Value), Value value);

    bool active_ = false;
    quint8 xinputOpcode_ = 0;
    QList<QPointer<QWindow>> blocked_;
    struct Press {
        quint32 windowId = 0;
        bool interrupted = false; // a modal window blocked its window since
    };
    QHash<quint32, Press> pressed_; // by X button number
};

} // namespace platform
