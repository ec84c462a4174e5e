#include "platform/ui/FileSystem.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

bool TestFileExists(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

bool DeleteFileByName(const QString& fileName)
{
    return TestFileExists(fileName) && QFile::remove(fileName);
}

} // namespace platform
