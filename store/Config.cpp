/*
 * Reads and writes the settings property list in the library folder, and reads the bundled
 * resource that seeds it. GetConfig creates the file from the resource when it is missing and then
 * reads it. Every getter goes through configValue and therefore GetConfig, so each call reads the
 * file afresh. Every writer goes through setPlistValueForKey, a read-modify-write that never
 * seeds. All access to the file itself takes g_fileMutex.
 */
#include "store/Config.h"

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Read-only template: the first copy of the settings file and the source of the app's own
// DBVersion and TablesNeedUpgrade.
const QString kResource = QStringLiteral(":/Config.plist");

// Worker threads (schema check) and the main thread (last-update time) both rewrite the file;
// the lock keeps one writer's read-modify-write from dropping the other's key.
QMutex g_fileMutex;

// nullopt both for a file that cannot be parsed and for one whose root is not a dictionary, so
// callers never treat such a file as empty settings.
std::optional<QVariantMap> readDict(const QString &path)
{
    const std::optional<QVariant> root = PlistIO::readFile(path);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

// A copy of the resource, written atomically so a half-copied seed is never read.
void seedFromResource(const QString &path)
{
    QFile res(kResource);
    if (!res.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "settings template missing from the resources";
        return;
    }
    // readAll is written in one go, so a failed or short write is caught by the size comparison
    // before commit.
    const QByteArray bytes = res.readAll();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        qCWarning(lcStore) << "settings file could not be seeded";
}

// A value that is not a list, or an absent key, gives an empty list; each element is turned into
// text with toString.
QStringList textList(const QVariant &value)
{
    QStringList out;
    for (const QVariant &v : value.toList())
        out.append(v.toString());
    return out;
}

// Because it goes through GetConfig, even a plain getter may create the settings file.
QVariant configValue(const QString &key)
{
    const std::optional<QVariantMap> config = Config::GetConfig();
    return config ? config->value(key) : QVariant();
}

// Keeps a missing key a null QString rather than "", so GetDBVersion and GetLastUpdate can report
// "never set".
QString textOrNull(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

QString Config::settingsPath()
{
    return AppPaths::libraryDir() + QStringLiteral("/Config.plist");
}

std::optional<QVariantMap> Config::GetConfig()
{
    const QString path = settingsPath();
    // The existence check and the seed run under the writers' lock, so a seed never replaces a
    // file that another thread wrote in between.
    QMutexLocker lock(&g_fileMutex);
    if (!QFileInfo::exists(path))
        seedFromResource(path);
    return readDict(path);
}

std::optional<QVariantMap> Config::GetAppConfig()
{
    return readDict(kResource);
}

QString Config::GetAppVersion()
{
    const std::optional<QVariantMap> app = GetAppConfig();
    return app ? textOrNull(app->value(QStringLiteral("DBVersion"))) : QString();
}

QStringList Config::GetAppDBUpdate()
{
    const std::optional<QVariantMap> app = GetAppConfig();
    return app ? textList(app->value(QStringLiteral("TablesNeedUpgrade"))) : QStringList();
}

QString Config::GetDBVersion()
{
    return textOrNull(configValue(QStringLiteral("DBVersion")));
}

QStringList Config::GetDBUpdate()
{
    return textList(configValue(QStringLiteral("TablesNeedUpgrade")));
}

QVariant Config::GetFlightNo()
{
    return configValue(QStringLiteral("FlightNo"));
}

QVariant Config::GetCurrentDate()
{
    return configValue(QStringLiteral("CurrentDate"));
}

QVariant Config::GetCodeVersion()
{
    return configValue(QStringLiteral("CodeVersion"));
}

bool Config::SetCodeVersion(const QVariant &value)
{
    return setPlistValueForKey(QStringLiteral("CodeVersion"), value);
}

bool Config::DBUpdateCompleted()
{
    // An empty list is neither invalid nor null, so the key stays in the file as an empty array
    // rather than being removed.
    return setPlistValueForKey(QStringLiteral("TablesNeedUpgrade"), QVariantList());
}

bool Config::DBVersionUpdate()
{
    const std::optional<QVariantMap> app = GetAppConfig();
    // When the resource cannot be read, the value is invalid, and setPlistValueForKey then removes
    // DBVersion from the file instead of writing it.
    return setPlistValueForKey(QStringLiteral("DBVersion"), app ? app->value(QStringLiteral("DBVersion")) : QVariant());
}

QString Config::GetLastUpdate()
{
    return textOrNull(configValue(QStringLiteral("LastUpdateTime")));
}

bool Config::SaveLastUpdate()
{
    // Milliseconds over 1000.0 keep the fraction, and "%f" prints six decimals: 12345 ms is stored
    // as "12.345000".
    const double seconds = static_cast<double>(Clock::currentDateTime().toMSecsSinceEpoch()) / 1000.0;
    return setPlistValueForKey(QStringLiteral("LastUpdateTime"), QString::asprintf("%f", seconds));
}

QString Config::GetTimeString(double seconds)
{
    // Callers pass a non-negative duration; keep a stray NaN or huge value from overflowing.
    if (std::isnan(seconds))
        seconds = 0;
    // The clamp keeps the cast to qint64 defined, since 1e15 is far below its range.
    seconds = std::clamp(seconds, -1e15, 1e15);
    const qint64 s = static_cast<qint64>(seconds);
    // Worked example: 90061 seconds gives 1 day; 90061 % 86400 = 3661, so 1 hour; 90061 % 3600 =
    // 61, so 1 minute. The seconds part is dropped, so the text is "1天1小时1分钟".
    const qint64 days = s >= 86400 ? s / 86400 : 0;
    const qint64 hours = (s % 86400) / 3600;
    const qint64 minutes = (s % 3600) / 60;
    QString text;
    if (days >= 1)
        text += QStringLiteral("%1天").arg(days);
    if (hours >= 1)
        text += QStringLiteral("%1小时").arg(hours);
    if (minutes >= 1)
        text += QStringLiteral("%1分钟").arg(minutes);
    // Seconds appear only for a duration under a minute: 45 gives "45秒", 0 gives "0秒", and 3600
    // gives just "1小时".
    if (s < 60)
        text += QStringLiteral("%1秒").arg(s);
    return text;
}

bool Config::setPlistValueForKey(const QString &key, const QVariant &value)
{
    const QString path = settingsPath();
    QMutexLocker lock(&g_fileMutex);
    // A missing file is not seeded here, so a write before the first GetConfig fails.
    if (!QFileInfo::exists(path))
        return false;
    std::optional<QVariantMap> dict = readDict(path);
    if (!dict) {
        qCWarning(lcStore) << "settings file unreadable; left as it is";
        return false;
    }
    // An invalid value, or a null one such as a null QString, deletes the key instead of storing
    // an empty entry.
    if (value.isValid() && !value.isNull())
        dict->insert(key, value);
    else
        dict->remove(key);
    if (!PlistIO::writeFile(path, *dict)) {
        qCWarning(lcStore) << "settings file not written:" << key;
        return false;
    }
    return true;
}

QVariant Config::getPlistValueForKey(const QString &key)
{
    const QString path = settingsPath();
    QMutexLocker lock(&g_fileMutex);
    // Without an existence check, a missing or unreadable file reads as nullopt and the key comes
    // back invalid.
    const std::optional<QVariantMap> dict = readDict(path);
    return dict ? dict->value(key) : QVariant();
}
