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
    if (auto v = PlistIO::readFile(path); v && v->typeId() == QMetaType::QVariantMap) {
        // A file from another writer may hold what this one cannot write back (a control character in a
        // text): that part is dropped here, or it would stop every later write of the other values.
        QStringList leftOut;
        m_values = PlistIO::writablePart(*v, &leftOut).toMap();
        if (!leftOut.isEmpty())
            qCWarning(lcPlatform) << "user defaults read without what cannot be written back:" << leftOut;
    }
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
    if (!value.isValid() || value.isNull()) {
        m_values.remove(key);
        save();
        return;
    }
    // Only what the file can hold is kept, in memory as on disk: one value that cannot be written would
    // otherwise stop the write of every other setting for the rest of the run. What is left out is
    // logged; a value of which nothing can be written leaves the key as it was.
    QStringList leftOut;
    const QVariant kept = PlistIO::fitsInXml(key) ? PlistIO::writablePart(value, &leftOut) : QVariant();
    if (!kept.isValid()) {
        qCWarning(lcPlatform) << "user default not set, it cannot be written:" << PlistIO::fittedToXml(key);
        return;
    }
    if (!leftOut.isEmpty())
        qCWarning(lcPlatform) << "user default" << key << "set without what cannot be written:" << leftOut;
    m_values.insert(key, kept);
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
