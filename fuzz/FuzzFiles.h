#pragma once

#include <QByteArray>
#include <QString>

// Files for the fuzz targets, in one temporary directory per process.
namespace FuzzFiles {

// The path of the name in the directory.
QString path(const QString& name);

// Writes the bytes as the named file, replacing it, and returns its path; aborts on failure.
QString write(const QString& name, const QByteArray& bytes);

// The file's bytes; aborts on failure.
QByteArray read(const QString& path);

// Prints the message and aborts, so that the fuzzer keeps the input.
[[noreturn]] void fail(const QString& message);

} // namespace FuzzFiles
