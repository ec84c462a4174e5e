#pragma once

#include <QObject>

class QMainWindow;
class Station;
struct ConsoleControls;
struct ConsoleMenu;

namespace platform {
class Timer;
class TrayIcon;
struct HotKeyMessage;
} // namespace platform

// The station out of sight: the global hot keys that act while the main window is minimized,
// the Esc latch, and the tray icon, its buttons, balloons and animation, which follows the
// keying line whoever keys it.
class TrayAndHotKeys : public QObject {
    Q_OBJECT
public:
    // Raises platform::Error when an icon file cannot be loaded.
    TrayAndHotKeys(QMainWindow& window, Station& station, ConsoleControls& ui, ConsoleMenu& menu);
    ~TrayAndHotKeys() override;

    // Registers the five hot keys for the whole run; a combination another program holds is
    // left to it.
    void registerHotKeys();
    void unregisterHotKeys();

    // False where no tray shows the icon: a hidden window could not be brought back.
    bool isInTray() const;
    // A balloon, only while the window is minimized.
    void showBalloonWhenMinimized(const QString& text);

signals:
    // A double click on the icon: the window comes back.
    void returnRequested();

private:
    void onHotKey(const platform::HotKeyMessage& message);
    void switchRepeat();
    void keyLatch();
    void releaseLatch();
    void showBalloon(const QString& text);
    void onPressed(Qt::MouseButton button);
    void onReleased(Qt::MouseButton button);
    void followKeyingLine();
    void showIdle();

    QMainWindow& window_;
    Station& station_;
    ConsoleControls& ui_;
    ConsoleMenu& menu_;
    platform::Timer* animationTimer_;
    platform::TrayIcon* icon_;
};
