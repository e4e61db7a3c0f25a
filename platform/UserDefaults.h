#pragma once

#include <QMutex>
#include <QString>
#include <QVariant>

// The user defaults: a dictionary of values kept with their types in one owner-only property-list
// file in Library/Preferences. Every change is written through at once; safe from any thread.
class UserDefaults
{
public:
    static UserDefaults &standardUserDefaults();

    QVariant objectForKey(const QString &key);
    QString stringForKey(const QString &key);
    bool boolForKey(const QString &key);
    qint64 integerForKey(const QString &key);
    bool hasKey(const QString &key);
    // An invalid QVariant removes the key. What a property list cannot hold (a control character in a
    // text or key, a null) is left out and logged; the rest is kept and written.
    void setObject(const QVariant &value, const QString &key);
    void setBool(bool value, const QString &key) { setObject(QVariant(value), key); }
    void setInteger(qint64 value, const QString &key) { setObject(QVariant(value), key); }
    void removeObjectForKey(const QString &key);
    bool synchronize();
    QVariantMap dictionaryRepresentation();

    // The file behind the defaults of the current app home.
    static QString filePath();
    // Forgets what was read, so the next access reads the file of the current app home.
    void reload();

private:
    UserDefaults() = default;
    void ensureLoaded();
    bool save();

    QMutex m_mutex;
    QString m_loadedPath;
    QVariantMap m_values;
};
