#include "SqliteConnection.h"

#include "Logging.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace SqliteConnection
{

sqlite3 *open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    const bool existed = QFileInfo::exists(path);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        qCWarning(lcStore) << "cannot open store file" << path << (db ? sqlite3_errmsg(db) : "");
        if (db)
            sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!existed) {
        // The store holds passenger data: owner-only from its creation on.
        sqlite3_exec(db, "PRAGMA user_version", nullptr, nullptr, nullptr); // makes SQLite create the file
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return db;
}

void close(sqlite3 *db)
{
    if (db)
        sqlite3_close_v2(db);
}

QString lastError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

} // namespace SqliteConnection
