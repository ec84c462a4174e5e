#pragma once

#include <QString>

namespace platform {

// True for an existing file, false for a folder or nothing.
bool TestFileExists(const QString& fileName);
// Deletes a file (never a folder); true when it did.
bool DeleteFileByName(const QString& fileName);

} // namespace platform
