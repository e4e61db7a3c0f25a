#pragma once

// A temporary app home pointed at a running vako-sim, a fixed "now" (2024-05-01 10:00, the simulator's
// "today"), and helpers that run a synchronisation the way the driver does and read the store back.
#include "store/AppGlobals.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "sync/DataManager.h"
#include "platform/UserDefaults.h"
#include "sync/soap/ServiceSettings.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteManager.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StoreDump.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sqlite3.h>

class SyncFixture
{
public:
    static QDateTime now() { return QDateTime(QDate(2024, 5, 1), QTime(10, 0)); }
    // Day keys and date texts of flight types 0, 1, 2 at now().
    static QString dayKey(int flightType)
    {
        return now().date().addDays(flightType - 1).toString(QStringLiteral("yyyyMMdd"));
    }
    static QString dateText(int flightType)
    {
        return now().date().addDays(flightType - 1).toString(QStringLiteral("yyyy-MM-dd"));
    }

    bool startSim(const QStringList &extraArgs = {})
    {
        const QStringList args = QStringList{QStringLiteral("--today"), now().date().toString(Qt::ISODate)} + extraArgs;
        if (!m_sim.start(args)) {
            qWarning() << m_sim.errorString();
            return false;
        }
        return true;
    }
    SimProcess &sim() { return m_sim; }

    // A fresh, empty home using the simulator.
    void newHome()
    {
        PersistenceLayer::shared().close();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::setHome(m_dir->path());
        UserDefaults::standardUserDefaults().reload();
        AppGlobals::instance().reset();
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
        // Durability is not under test: the shared connection need not flush to disk per transaction.
        QVERIFY(PersistenceLayer::shared().openDatabase());
        QVERIFY(PersistenceLayer::shared().executeSql(QStringLiteral("PRAGMA synchronous=OFF")));
        m_clock.set(now());
        Clock::setInstance(&m_clock);
        QVERIFY(m_sim.reset());
        m_sim.useForMainService();
    }

    void tearDown()
    {
        PersistenceLayer::shared().close();
        Clock::setInstance(nullptr);
        ServiceSettings::setTimeoutOverrideMs(0);
        m_dir.reset();
    }

    QString home() const { return m_dir ? m_dir->path() : QString(); }

    // The driver's way: the flight and day become current, then steps 1 to 10 run on one DataManager.
    static void sync(DataManager &dm, const QString &flightNo, int flightType)
    {
        AppGlobals::instance().setCurrentFlightNo(flightNo);
        AppGlobals::instance().setCurrentFlightType(flightType);
        for (int step = 1; step <= 10; ++step)
            dm.DownloadLite(flightNo, flightType, step);
        QCoreApplication::processEvents();
    }
    static QString sync(const QString &flightNo, int flightType)
    {
        DataManager dm;
        sync(dm, flightNo, flightType);
        return dm.logMessage();
    }

    // Every row of a table (by pk) as text; "" when the table is missing.
    static QString dump(const QString &table) { return StoreDump::table(table); }

    static QStringList tables()
    {
        QStringList out;
        for (const SqlRow &r :
             EntityObject::selectRows(QStringLiteral("sqlite_master"), {QStringLiteral("name")},
                                      QStringLiteral("where type='table' and name not like 'sqlite_%' order by name")))
            out << r.value(QStringLiteral("name"));
        return out;
    }

    static qint64 count(const QString &table, const QString &where = {})
    {
        const SqlRows r = EntityObject::selectRows(table, {QStringLiteral("count(*)")}, where);
        return r.isEmpty() ? -1 : r.first().value(QStringLiteral("count(*)")).toLongLong();
    }

    static void exec(const QString &sql) { QVERIFY(PersistenceLayer::shared().executeSql(sql)); }

    // Operations the simulator received since its last reset.
    QStringList operations() const
    {
        QStringList ops;
        for (const QJsonValue &v : m_sim.requests())
            ops << v.toObject().value(QStringLiteral("operation")).toString();
        return ops;
    }
    // Operations whose request named the flight ("fltn" or "flightNo").
    QSet<QString> operationsNaming(const QString &flightNo) const
    {
        QSet<QString> ops;
        for (const QJsonValue &v : m_sim.requests()) {
            const QJsonObject r = v.toObject();
            for (const QJsonValue &p : r.value(QStringLiteral("params")).toArray()) {
                const QString name = p[QStringLiteral("name")].toString();
                if ((name == QLatin1String("fltn") || name == QLatin1String("flightNo")) &&
                    p[QStringLiteral("value")].toString() == flightNo)
                    ops << r.value(QStringLiteral("operation")).toString();
            }
        }
        return ops;
    }

private:
    SimProcess m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
    FixedClock m_clock;
};
