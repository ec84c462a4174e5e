/*
 * Formats port errors as "Cannot <action> <port>: <reason>", with action texts shared by the
 * serial code.
 */
#include "platform/serial/SerialBackend.h"

namespace platform {

const QString openPortAction = QStringLiteral("open port");

Error serialError(const QString& action, const QString& port, const QString& reason)
{
    return Error(QStringLiteral("Cannot %1 %2: %3").arg(action, port, reason));
}

QString lineAction(const char* line, bool on)
{
    return QStringLiteral("%1 %2 on port").arg(on ? "raise" : "lower", QLatin1String(line));
}

} // namespace platform
