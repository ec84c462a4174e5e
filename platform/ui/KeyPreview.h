#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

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
//
// X11 repeats a held key as a release and a press with one time stamp, which Qt marks as a repeat
// only when the press is already queued as it handles the release; often it is not, and the
// press follows within a fraction of a millisecond. So a release the window system delivers is
// held back, from the controls too, until the next key event shows whether it is half of such a
// pair, or for repeatPairWindowMs at most.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Some milliseconds more on a loaded machine.
    static constexpr int repeatPairWindowMs = 20;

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
    bool isInWindow(const QWidget* widget) const;
    void previewPress(const QKeyEvent& press, QWidget* widget);
    // True when the release is held back from the controls.
    bool previewRelease(QKeyEvent& release, QWidget* widget);
    bool isRepeatedPress(const QKeyEvent& event) const;
    void holdBack(QKeyEvent& release, QWidget* receiver);
    // Whether the press and the held back release are a repeat's pair; the release is dropped.
    bool dropsHeldBackPairOf(const QKeyEvent& press);
    // Lets the held back release go on to its control, now.
    void deliverHeldBack();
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
    struct HeldBack {
        std::unique_ptr<QKeyEvent> release;
        QPointer<QWidget> receiver;
    };
    HeldBack heldBack_;
    // The held back release on its way, which is not held again.
    const QEvent* delivering_ = nullptr;
    // Real time, whatever the program's clock: it waits for the window system.
    QTimer repeatPairWindow_;
};

} // namespace platform
