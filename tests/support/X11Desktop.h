#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A window manager (openbox) and a system tray (trayer) on the display of $DISPLAY, each
// started and awaited on its own, with its files in a temporary directory.
class X11Desktop {
public:
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // Each waits until the program holds its selection; false with errorString() if not.
    bool startWindowManager();
    bool startTray();
    // Ends the tray as a crash would, and waits until its selection is free.
    bool killTray();
    // Waits until the tray has laid out the icon docked in it: full size, at the right end of
    // the tray, which stands in the top right corner of the screen.
    bool waitForIconInPlace(unsigned long icon, int size = 22);

    QString errorString() const { return error_; }

private:
    bool start(std::unique_ptr<QProcess>& process, const QString& program,
        const QStringList& arguments, const QByteArray& selection);
    bool fail(const QString& reason);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<QProcess> tray_;
    QString error_;
};
