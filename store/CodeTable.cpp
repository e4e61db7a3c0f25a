/*
 * Loads the code table lazily and serves lookups from it, all under one global mutex. ensureRead
 * parses the plist on the first call after start or after setSourcePath, and builds chnByCode, a
 * code-to-text index over every category. setSourcePath replaces the whole state, so the next
 * lookup reads the new file.
 */
#include "store/CodeTable.h"

#include "platform/PlistIO.h"

#include <QHash>
#include <QMutex>

namespace
{

struct Loaded {
    QString path = QStringLiteral(":/code.plist");
    bool read = false;
    QVariantMap table;
    QHash<QString, QString> chnByCode;
};

QMutex g_mutex;

Loaded &loaded()
{
    static Loaded state;
    return state;
}

// The table, read on first use; callers hold g_mutex.
Loaded &ensureRead()
{
    Loaded &l = loaded();
    if (!l.read) {
        // Set before reading, so an unreadable file is not retried; the table stays empty until
        // setSourcePath.
        l.read = true;
        const std::optional<QVariant> value = PlistIO::readFile(l.path);
        l.table = value ? value->toMap() : QVariantMap();
        for (auto it = l.table.cbegin(); it != l.table.cend(); ++it) {
            for (const QVariant &entry : it.value().toList()) {
                const QVariantMap m = entry.toMap();
                // A code present in two categories keeps the text of the category that comes later
                // in key order.
                l.chnByCode.insert(m.value(QStringLiteral("code")).toString(), m.value(QStringLiteral("chn")).toString());
            }
        }
    }
    return l;
}

} // namespace

QVariantList CodeTable::entries(const QString &category)
{
    QMutexLocker lock(&g_mutex);
    return ensureRead().table.value(category).toList();
}

QString CodeTable::chn(const QString &category, const QString &code)
{
    // entries returns a copy under the lock, so this scan runs unlocked; the first entry with the
    // code wins.
    for (const QVariant &entry : entries(category)) {
        const QVariantMap m = entry.toMap();
        if (m.value(QStringLiteral("code")).toString() == code)
            return m.value(QStringLiteral("chn")).toString();
    }
    return QString(QLatin1String(""));
}

QString CodeTable::chn(const QString &code)
{
    QMutexLocker lock(&g_mutex);
    return ensureRead().chnByCode.value(code, QString(QLatin1String("")));
}

QVariantMap CodeTable::table()
{
    QMutexLocker lock(&g_mutex);
    return ensureRead().table;
}

void CodeTable::setSourcePath(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    loaded() = Loaded();
    if (!path.isEmpty())
        loaded().path = path;
}
