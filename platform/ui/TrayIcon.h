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
    const QList<QIcon>& images() const { return images_; }
    // Shows the image of the list; an index outside the list changes nothing.
    void setImageIndex(int index);
    int imageIndex() const { return imageIndex_; }

    void setVisible(bool visible);
    bool isVisible() const;

private:
    QSystemTrayIcon* icon_;
    QList<QIcon> images_;
    int imageIndex_ = -1;
};

// Loads an icon file; raises platform::Error naming the file when it cannot be read.
QIcon loadIconFile(const QString& fileName);

} // namespace platform
