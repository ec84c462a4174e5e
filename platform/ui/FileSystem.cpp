/*
 * Checks paths with QFileInfo::isFile, so deleteFile removes only existing files, never folders.
 */
#include "platform/ui/FileSystem.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

bool fileExists(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

bool deleteFile(const QString& fileName)
{
    return fileExists(fileName) && QFile::remove(fileName);
}

} // namespace platform
