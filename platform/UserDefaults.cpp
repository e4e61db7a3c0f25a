#include "platform/UserDefaults.h"

#include "platform/AppPaths.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"

UserDefaults &UserDefaults::standardUserDefaults()
{
    static UserDefaults instance;
    return instance;
}

QString UserDefaults::filePath()
{
    return AppPaths::libraryDir() + QStringLiteral("/Preferences/" VAKO_BUNDLE_ID ".plist");
}

void UserDefaults::ensureLoaded()
{
    const QString path = filePath();
    if (path == m_loadedPath)
        return;
    m_loadedPath = path;
    m_values.clear();
    if (auto v = PlistIO::readFile(path); v && v->typeId() == QMetaType::QVariantMap)
        m_values = v->toMap();
}

bool UserDefaults::save()
{
    const bool ok = PlistIO::writeFile(m_loadedPath, m_values, true);
    if (!ok)
        qCWarning(lcPlatform) << "user defaults could not be written";
    return ok;
}

QVariant UserDefaults::objectForKey(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    ensureLoaded();
    return m_values.value(key);
}

QString UserDefaults::stringForKey(const QString &key)
{
    const QVariant v = objectForKey(key);
    if (!v.isValid())
        return QString();
    return v.toString();
}

bool UserDefaults::boolForKey(const QString &key)
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || s.toLongLong() != 0;
    }
    return v.toBool();
}

qint64 UserDefaults::integerForKey(const QString &key)
{
    return objectForKey(key).toLongLong();
}

bool UserDefaults::hasKey(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    ensureLoaded();
    return m_values.contains(key);
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    QMutexLocker lock(&m_mutex);
    ensureLoaded();
    if (value.isValid() && !value.isNull())
        m_values.insert(key, value);
    else
        m_values.remove(key);
    save();
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    setObject(QVariant(), key);
}

bool UserDefaults::synchronize()
{
    QMutexLocker lock(&m_mutex);
    ensureLoaded();
    return save();
}

QVariantMap UserDefaults::dictionaryRepresentation()
{
    QMutexLocker lock(&m_mutex);
    ensureLoaded();
    return m_values;
}

void UserDefaults::reload()
{
    QMutexLocker lock(&m_mutex);
    m_loadedPath.clear();
    m_values.clear();
}
