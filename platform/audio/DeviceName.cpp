/*
 * Maps device names to the server's devices: an empty or "Default" name means the server's
 * default, other names are looked up exactly, and messages show an empty name as "Default".
 */
#include "platform/audio/DeviceName.h"

namespace platform {

bool isDefaultDeviceName(const QString& name)
{
    return name.isEmpty() || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
}

std::optional<qsizetype> resolveDevice(const QString& name, const QStringList& devices)
{
    if (isDefaultDeviceName(name))
        return std::nullopt;
    const qsizetype index = devices.indexOf(name);
    // An unknown name falls back to the default: with devices {"USB"}, the name "usb" gives
    // nothing, because the match keeps letter case.
    if (index < 0)
        return std::nullopt;
    return index;
}

QString deviceLabel(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Default") : name;
}

QString deviceOpenError(const QString& name, const QString& reason)
{
    return QStringLiteral("The audio device \"%1\" cannot be opened: %2")
        .arg(deviceLabel(name), reason);
}

} // namespace platform
