#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The settings file Library/Config.plist: schema version of the store, the table groups to rebuild
// after a version change, and the time of the last completed synchronisation. Seeded from the
// resource ":/Config.plist" at the first read. Class operations only.
// Getters answer a null QString / invalid QVariant / empty list for nil; writers answer false when
// nothing was written (no settings file yet, unreadable file, failed write).
class Config
{
public:
    Config() = delete;

    static QString settingsPath();

    // Seeds the settings file from the resource when missing, then reads it.
    static std::optional<QVariantMap> GetConfig();
    // The resource itself, never the file.
    static std::optional<QVariantMap> GetAppConfig();

    static QString GetAppVersion();
    static QStringList GetAppDBUpdate();
    static QString GetDBVersion();
    static QStringList GetDBUpdate();
    static QVariant GetFlightNo();
    static QVariant GetCurrentDate();
    static QVariant GetCodeVersion();
    static bool SetCodeVersion(const QVariant &value);

    // Empties "TablesNeedUpgrade" in the file.
    static bool DBUpdateCompleted();
    // Copies the resource's "DBVersion" into the file.
    static bool DBVersionUpdate();

    // Seconds since 1970 of the last synchronisation, "%f" text; null before the first.
    static QString GetLastUpdate();
    static bool SaveLastUpdate();

    // Chinese duration text of whole days, hours and minutes; seconds only under one minute.
    static QString GetTimeString(double seconds);

    // Writes one key (an invalid value removes it). Never seeds: nothing is written while the
    // settings file is missing or unreadable.
    static bool setPlistValueForKey(const QString &key, const QVariant &value);
    // Reads one key without seeding.
    static QVariant getPlistValueForKey(const QString &key);
};
