#pragma once

// The store file's rows as text, read on a connection of their own, for "the store is as it was" checks.
#include "store/core/EntityObject.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace StoreDump
{

// Every row of a table (by pk), one line each, cells joined with "|" and NULL as "NULL"; "" when the
// table is missing or the store cannot be opened.
inline QString table(const QString &name)
{
    sqlite3 *db = nullptr;
    QString out;
    if (sqlite3_open_v2(EntityObject::DataBasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QStringLiteral("select * from \"%1\" order by pk").arg(name).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList cells;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                    cells << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
                }
                out += cells.join(u'|') + u'\n';
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The store's own tables, by name; empty when the store cannot be opened.
inline QStringList tables()
{
    sqlite3 *db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(EntityObject::DataBasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "select name from sqlite_master where type='table' and name not like 'sqlite_%' "
                               "order by name",
                               -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

} // namespace StoreDump
