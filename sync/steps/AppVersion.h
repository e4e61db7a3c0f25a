#pragma once

#include <QString>

// Whether the installed application is the newest one the service offers.
namespace AppVersion
{

// The installed short version ("1.0.0").
QString installedShortVersion();

// Compares dotted versions from the left over the length of the shorter one, each component as the
// integer of its leading digits (none gives 0). The installed version is the newest unless the first
// component that differs is smaller in it. A missing or empty text counts as the newest.
bool IsInstalledNewest(const QString &installed, const QString &offered);

} // namespace AppVersion
