#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// "Default" in any letter case and an empty name ask for the server's default device.
bool isDefaultDeviceName(const QString& name);

// The position in `devices` of the device a name chooses: the first exact match, letter case
// included. Nothing means the server's default device (a default name or an unknown one).
std::optional<qsizetype> resolveDevice(const QString& name, const QStringList& devices);

// How a device name reads in messages and logs: "Default" for an empty name.
QString deviceLabel(const QString& name);

// The text of the failure to open a device.
QString deviceOpenError(const QString& name, const QString& reason);

} // namespace platform
