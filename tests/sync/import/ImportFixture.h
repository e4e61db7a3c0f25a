#pragma once

#include "store/AppGlobals.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteManager.h"
#include "tests/support/StoreDump.h"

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
        if (!QFile::exists(EntityObject::DataBasePath()))
            return QStringLiteral("<no store>");
        QString out;
        for (const QString &t : StoreDump::tables())
            out += QStringLiteral("[%1]\n").arg(t) + StoreDump::table(t);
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
