#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

class QSystemTrayIcon;

namespace platform {

// The icon in the notification area, with its list of images.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(const QIcon& initialIcon, QObject* parent = nullptr);
    ~TrayIcon() override;

    void setImages(const QList<QIcon>& images) { images_ = images; }
    void setVisible(bool visible);

private:
    QSystemTrayIcon* icon_;
    QList<QIcon> images_;
};

// Loads an icon file; raises platform::Error naming the file when it cannot be read.
QIcon loadIconFile(const QString& fileName);

} // namespace platform
