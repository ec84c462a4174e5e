#pragma once

#include <QString>

namespace platform {

// True for an existing file, false for a folder or nothing.
bool fileExists(const QString& fileName);
// Deletes a file (never a folder); true when it did.
bool deleteFile(const QString& fileName);

} // namespace platform
