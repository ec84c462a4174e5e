#include "platform/ui/TrayIcon.h"

#include "platform/ui/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace platform {

TrayIcon::TrayIcon(const QIcon& initialIcon, QObject* parent)
    : QObject(parent),
      icon_(new QSystemTrayIcon(initialIcon, this))
{
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setVisible(bool visible)
{
    if (visible && !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    icon_->setVisible(visible);
}

QIcon loadIconFile(const QString& fileName)
{
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull()) {
        throw Error(QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()),
                            reader.errorString()));
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace platform
