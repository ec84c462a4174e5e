/*
 * Files for the fuzz targets live in one temporary directory created on the first call to path;
 * write builds its file name through path, and every failure ends in fail, which prints to stderr
 * and aborts.
 */
#include "FuzzFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace FuzzFiles {

QString path(const QString& name)
{
    // Function-local static, so it is made once and shared by every later call in the process.
    static const QTemporaryDir directory;
    if (!directory.isValid())
        fail("no temporary directory");
    return directory.filePath(name);
}

QString write(const QString& name, const QByteArray& bytes)
{
    const QString fileName = path(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a file in the temporary directory");
    return fileName;
}

QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read a file in the temporary directory");
    return file.readAll();
}

void fail(const QString& message)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", qPrintable(message));
    std::abort();
}

} // namespace FuzzFiles
