#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace platform {

// Windows virtual-key codes of the keys the station reads.
enum VirtualKeyCode : int {
    VkSpaceBar = 0x20,
    VkControlKey = 0x11,
    VkInsertKey = 0x2D,
    VkEscapeKey = 0x1B,
    VkHomeKey = 0x24,
    VkKeypadSubtract = 0x6D,
    VkKeypadDecimal = 0x6E,
    VkMinusKey = 0xBD, // '-' of the main block
    VkPeriodKey = 0xBE, // '.' of the main block
};

// The virtual-key code of a key event (0 for a key the station does not read).
int virtualKeyOf(const QKeyEvent& event);

struct KeyStroke {
    int virtualKey = 0;
    int qtKey = 0;
    QString text;
    // The control that has the key: the focused one, or the window.
    QWidget* target = nullptr;
    // A press the keyboard repeats while the key is held.
    bool repeat = false;
};

// Sees every key press and release inside one window before the focused control does.
// Repeated releases never arrive; repeated presses arrive marked as repeats. A key pressed in
// the window is released wherever it is let go in the program, and when the program loses the
// keyboard while it is held.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(QWidget* window);
    ~KeyPreview() override;

    // A release that never came as an event, of a key held in the window (by the native scan
    // code of its press).
    void releaseKey(quint32 nativeScanCode);

signals:
    void keyDown(const platform::KeyStroke& key);
    void keyUp(const platform::KeyStroke& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isRepeatedPress(const QKeyEvent& event) const;
    void releaseHeldKeys();
    // Ends a held key whose release went elsewhere, as if it were let go outside the window.
    void releaseHeld(int key);
    bool isPropagated(const QKeyEvent& event, QWidget* receiver);

    QPointer<QWidget> window_;
    // X11 repeats a held key as release/press pairs with one time stamp.
    QHash<int, ulong> lastReleaseTime_;
    // The keys pressed in the window and not yet released, as they were pressed.
    QHash<int, KeyStroke> held_;
    QHash<int, quint32> heldScanCodes_;
    struct Delivery {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        ulong timestamp = 0;
        QPointer<QWidget> receiver;
    };
    Delivery lastEvent_;
};

} // namespace platform
