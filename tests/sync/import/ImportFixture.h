#pragma once

#include "store/AppGlobals.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>
#include <sqlite3.h>

// A fresh app home with its own store file and user defaults, and a fixed "now", per test function.
class ImportFixture
{
public:
    // 2024-05-01 10:00 local: flight types 0/1/2 are 20240430/20240501/20240502.
    static QDateTime defaultNow() { return QDateTime(QDate(2024, 5, 1), QTime(10, 0)); }

    void setUp(const QDateTime &now = defaultNow())
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::setHome(m_dir->path());
        UserDefaults::standardUserDefaults().reload();
        AppGlobals::instance().reset();
        PersistenceLayer::shared().close();
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
        m_clock.set(now);
        Clock::setInstance(&m_clock);
    }

    void tearDown()
    {
        PersistenceLayer::shared().close();
        Clock::setInstance(nullptr);
        m_dir.reset();
    }

    FixedClock &clock() { return m_clock; }
    QString home() const { return m_dir->path(); }

    // Every table's rows (by pk) as text, for "the store is as it was" checks.
    static QString dump()
    {
        sqlite3 *db = nullptr;
        QString out;
        if (sqlite3_open_v2(EntityObject::DataBasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            sqlite3_close(db);
            return QStringLiteral("<no store>");
        }
        QStringList tables;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "select name from sqlite_master where type='table' and name not like 'sqlite_%' "
                               "order by name", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        for (const QString &t : tables) {
            out += QStringLiteral("[%1]\n").arg(t);
            const QByteArray sql = QStringLiteral("select * from \"%1\" order by pk").arg(t).toUtf8();
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList cells;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                    cells << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
                }
                out += cells.join(u'|') + u'\n';
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // Column texts of a select on a separate connection ("" for NULL).
    static QList<QStringList> rows(const QString &table, const QStringList &columns, const QString &where = {})
    {
        SqliteManager db;
        QList<QStringList> out;
        for (const SqlRow &row : db.Select(table, columns, where)) {
            QStringList cells;
            for (const QString &c : columns)
                cells << row.value(c);
            out << cells;
        }
        return out;
    }

    // Whether a column holds SQL NULL (as opposed to "") in the first matching row.
    static bool isNull(const QString &table, const QString &column, const QString &where = {})
    {
        SqliteManager db;
        const SqlRows r = db.Select(table, {QStringLiteral("%1 is null").arg(column)}, where);
        return !r.isEmpty() && r.first().value(QStringLiteral("%1 is null").arg(column)) == QLatin1String("1");
    }

    static qint64 count(const QString &table, const QString &where = {})
    {
        SqliteManager db;
        const SqlRows r = db.Select(table, {QStringLiteral("count(*)")}, where);
        return r.isEmpty() ? -1 : r.first().value(QStringLiteral("count(*)")).toLongLong();
    }

    static QString testData(const QString &name)
    {
        QFile f(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/sync/import/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FixedClock m_clock;
};
