#pragma once

#include "platform/ui/Error.h"

#include <QDir>

namespace platform {

// The error shown for a message file that cannot be played: what failed, the file, and why.
[[noreturn]] inline void failOnAudioFile(
    const QString& what, const QString& fileName, const QString& why)
{
    throw Error(
        QStringLiteral("%1 \"%2\": %3.").arg(what, QDir::toNativeSeparators(fileName), why));
}

} // namespace platform
