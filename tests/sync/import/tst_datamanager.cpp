/*
 * Tests DataManager's facade functions against a fresh store per test and a simulator process. The
 * tests cover the day keys derived from the fixed clock and TZ, the sync log, the JSON cache file,
 * table upgrades, the purge of old days, and the flight check made against the simulator. The
 * simulator starts once for the whole test case and is reset before each test. cleanup restores TZ
 * to UTC, so a zone set by dayKeys does not carry into the next test.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"
#include "tests/support/SimProcess.h"

#include "store/Config.h"
#include "store/records/PassengerEntity.h"
#include "store/records/StationContactEntity.h"
#include "store/records/WeatherEntity.h"

#include <ctime>

// The store facade itself: day keys, the sync log, the cache file, the schema upgrade, the purge and the
// pre-synchronisation check against the simulator.
class TestDataManager : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;
    // Started once in initTestCase and shared by every test; init points the main service at it
    // and resets it.
    SimProcess m_sim;

    // Day keys come from the fixed clock read in local time, so the TZ variable decides the day.
    // tzset makes the C library pick up the new value at once.
    static void setZone(const QByteArray &tz)
    {
        qputenv("TZ", tz);
        tzset();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The simulator's today matches ImportFixture's default now, 2024-05-01.
        QVERIFY2(m_sim.start({QStringLiteral("--today"), QStringLiteral("2024-05-01")}), qPrintable(m_sim.errorString()));
    }
    void init()
    {
        m_fx.setUp();
        m_sim.useForMainService();
        m_sim.reset();
    }
    void cleanup()
    {
        m_fx.tearDown();
        setZone("UTC");
    }

    // Row one: 00:30 UTC on 1 March 2024 is still 1 March in UTC, so today is 20240301 and
    // yesterday is 20240229, since 2024 is a leap year. Flight types 0, 1 and 2 map to yesterday,
    // today and tomorrow. Row three: 17:00 UTC on 31 December is 01:00 on 1 January at UTC+8, so
    // every key crosses the year boundary.
    void dayKeys_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("keys"); // before yesterday, yesterday, today, type 0, 1, 2
        QTest::addColumn<QString>("fltDate");   // the service's date text of type 2
        QTest::newRow("UTC, just after midnight")
            << QByteArray("UTC") << QDateTime(QDate(2024, 3, 1), QTime(0, 30), QTimeZone::utc())
            << QStringList{"20240228", "20240229", "20240301", "20240229", "20240301", "20240302"}
            << QStringLiteral("2024-03-02");
        // The same instant as row one is 08:30 in Shanghai, still 1 March, so the keys are
        // identical.
        QTest::newRow("Shanghai, same instant is 08:30")
            << QByteArray("Asia/Shanghai") << QDateTime(QDate(2024, 3, 1), QTime(0, 30), QTimeZone::utc())
            << QStringList{"20240228", "20240229", "20240301", "20240229", "20240301", "20240302"}
            << QStringLiteral("2024-03-02");
        QTest::newRow("Shanghai, previous UTC day already tomorrow")
            << QByteArray("Asia/Shanghai") << QDateTime(QDate(2023, 12, 31), QTime(17, 0), QTimeZone::utc())
            << QStringList{"20231230", "20231231", "20240101", "20231231", "20240101", "20240102"}
            << QStringLiteral("2024-01-02");
    }
    void dayKeys()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, keys);
        QFETCH(QString, fltDate);
        setZone(zone);
        m_fx.clock().set(now);
        DataManager dm;
        QCOMPARE(QStringList({dm.GetDateStringBeforeYesterday(), dm.GetDateStringInYesterday(),
                              dm.GetDateStringInToday(), dm.GetDateStringByFlightType(0),
                              dm.GetDateStringByFlightType(1), dm.GetDateStringByFlightType(2)}),
                 keys);
        // Called without an argument, GetDateStringByFlightType uses AppGlobals' current flight
        // type; here 2 gives tomorrow's key.
        AppGlobals::instance().setCurrentFlightType(2);
        QCOMPARE(dm.GetDateStringByFlightType(), keys.at(5));
        // The static form returns the service's dashed date, not the compact day key.
        QCOMPARE(DataManager::FltDateStringByFlightType(2), fltDate);
    }

    // Each appendMessageString entry lands before the earlier ones, and prependLog also puts its
    // text first, so the log reads newest first. A success line carries the count in brackets; a
    // failure line carries no count. ResetLog leaves a null string.
    void syncLogNewestFirst()
    {
        DataManager dm;
        dm.appendMessageString(QStringLiteral("旅客"), 61, true);
        dm.appendMessageString(QStringLiteral("天气"), 0, false);
        dm.prependLog(QStringLiteral("连接ECIF数据库...\n"));
        QCOMPARE(dm.logMessage(),
                 QStringLiteral("连接ECIF数据库...\n[天气]资料下载失败!\n[旅客]资料[61]条下载成功.\n"));
        dm.ResetLog();
        QCOMPARE(dm.logMessage(), QString());
    }

    // Going by these rows: QV, QJ and QK prefixes come back as written, case included, while
    // another carrier's prefix or no prefix falls back to "QV".
    void carrier_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("carrier");
        QTest::newRow("own") << "QV5101" << "QV";
        QTest::newRow("lower case keeps its case") << "qk1234" << "qk";
        QTest::newRow("QJ") << "QJ88" << "QJ";
        QTest::newRow("other carrier") << "CA1501" << "QV";
        QTest::newRow("digits only") << "5101" << "QV";
    }
    void carrier()
    {
        QFETCH(QString, number);
        QFETCH(QString, carrier);
        QCOMPARE(DataManager::GetFlightCarrier(number), carrier);
    }

    // In these rows, names of letters, digits, '-' and '_' are written, while names containing
    // '/', '..', '.', a blank, or nothing at all are refused. A refused name returns a null path
    // and writes no file, though the DataCache folder is still created. FlightPlanFilePath must
    // return the same path, null included.
    void cacheFileOnlyForPlainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cached");
        QTest::newRow("hex hash") << "a3f09c1d" << true;
        QTest::newRow("token with - and _") << "QV1234_2024-05-01" << true;
        QTest::newRow("parent folder") << "../../Library/Vako" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("dot") << "plan.v2" << false;
        QTest::newRow("blank") << " " << false;
        QTest::newRow("empty") << "" << false;
    }
    void cacheFileOnlyForPlainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, cached);
        DataManager dm;
        const QString path = dm.SaveJsonToFile(QStringLiteral("{\"航班\":1}"), name, QStringLiteral("DataCache"));
        QVERIFY(QDir(AppPaths::documentsDir() + "/DataCache").exists());
        QCOMPARE(!path.isNull(), cached);
        QCOMPARE(DataManager::FlightPlanFilePath(name), path);
        if (cached) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("{\"航班\":1}"));
        } else {
            QCOMPARE(QDir(AppPaths::documentsDir() + "/DataCache").entryList(QDir::Files).size(), 0);
            // Had "../../Library/Vako" been joined into the path, the file would land at
            // libraryDir()/Vako.json.
            QVERIFY(!QFile::exists(AppPaths::libraryDir() + "/Vako.json"));
        }
    }

    // A null text still returns the path it would have used and creates the folder, but writes no
    // file.
    void nilTextWritesNothingButMakesFolder()
    {
        DataManager dm;
        const QString path = dm.SaveJsonToFile(QString(), QStringLiteral("abc"), QStringLiteral("DataCache"));
        QVERIFY(path.endsWith("/DataCache/abc.json"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(AppPaths::documentsDir() + "/DataCache").exists());
    }

    // Saving one WeatherEntity creates weather_entity, so only Weather has a table to drop. Meal
    // was never created and NoSuchGroup is unknown, so the log holds one line. The config's
    // pending-upgrade list reads empty afterwards.
    void upgradeDropsListedTablesThatExist()
    {
        DataManager dm;
        PersistenceLayer &layer = PersistenceLayer::shared();
        layer.save(WeatherEntity{});
        QVERIFY(Config::GetConfig().has_value());
        QVERIFY(Config::setPlistValueForKey(QStringLiteral("TablesNeedUpgrade"), QStringList{"Weather", "Meal"}));
        dm.UpgradeTables({QStringLiteral("Weather"), QStringLiteral("Meal"), QStringLiteral("NoSuchGroup")});
        QVERIFY(!layer.tableExists(QStringLiteral("weather_entity")));
        QCOMPARE(dm.logMessage(), QStringLiteral("Weather数据库完成升级.\n"));
        QVERIFY(Config::GetDBUpdate().isEmpty());
    }

    // Stored DBVersion "0.1" differs from the app version, and after DetectUpgrade the two match.
    // The log is still empty after the second call, when the versions are already equal.
    void versionChangeCopiesBundledVersion()
    {
        DataManager dm;
        QVERIFY(Config::GetConfig().has_value());
        QVERIFY(Config::setPlistValueForKey(QStringLiteral("DBVersion"), QStringLiteral("0.1")));
        dm.DetectUpgrade();
        QCOMPARE(Config::GetDBVersion(), Config::GetAppVersion());
        dm.DetectUpgrade(); // same version now: nothing happens
        QCOMPARE(dm.logMessage(), QString());
    }

    // With now at 20240501, rows dated 20240427 and 20240428 are deleted and 20240429 onward stay.
    // The row saved without a day (read back as "") is kept.
    void purgeBoundary()
    {
        // now 2024-05-01: the day before yesterday (20240429) stays, older days go.
        DataManager dm;
        PersistenceLayer &layer = PersistenceLayer::shared();
        for (const char *day : {"20240427", "20240428", "20240429", "20240430", "20240501"}) {
            WeatherEntity w;
            w.createDate = QString::fromLatin1(day);
            layer.save(w);
            StationContactEntity s;
            s.createDate = QString::fromLatin1(day);
            layer.save(s);
        }
        layer.save(WeatherEntity{}); // a row without a day
        // passenger_entity is created by raw SQL rather than by save, and the purge still clears
        // its old days.
        layer.executeSql(_PassengerEntity::CreateTableSql());
        layer.executeSql("insert into passenger_entity (create_date, Name) values ('20240428', 'A'), "
                         "('20240429', 'B')");
        dm.RemoveDateBeforeYesterday();
        QCOMPARE(ImportFixture::rows("weather_entity", {"create_date"}, "order by pk"),
                 (QList<QStringList>{{"20240429"}, {"20240430"}, {"20240501"}, {""}}));
        QCOMPARE(ImportFixture::rows("passenger_entity", {"Name"}), (QList<QStringList>{{"B"}}));
        QCOMPARE(ImportFixture::count("station_contact_entity"), 5); // not a per-day table
        // The purge skips a per-day table that does not exist rather than creating it.
        QVERIFY(!layer.tableExists("crew_entity"));                   // never created, skipped
    }

    // failure sets the simulator's failure mode for GetFlightInfoSmap. A null message means the
    // flight may start. The test flight QV9999 gets null even with a broken service.
    void flightErrorMessage_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message"); // null: may start
        QTest::newRow("known flight") << "QV1234" << "none" << QString();
        QTest::newRow("test flight needs no service") << "QV9999" << "emptybody" << QString();
        QTest::newRow("unknown flight") << "QV4321" << "none" << QStringLiteral("无此航班资料");
        QTest::newRow("empty answer") << "QV1234" << "empty" << QStringLiteral("无此航班资料");
        QTest::newRow("bad number") << "QV51A" << "none" << QStringLiteral("航班号输入有误");
        QTest::newRow("server error") << "QV1234" << "err"
                                      << QStringLiteral("服务器内部执行出错\n\nERR:SimulatedFailure");
        QTest::newRow("fault") << "QV1234" << "fault" << QStringLiteral("连接服务器失败");
        QTest::newRow("no body") << "QV1234" << "emptybody" << QStringLiteral("连接服务器失败");
    }
    void flightErrorMessage()
    {
        QFETCH(QString, flight);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QVERIFY(m_sim.setFailure(QStringLiteral("GetFlightInfoSmap"), failure));
        DataManager dm;
        const QString answer = dm.FlightErrorMessage(flight);
        QCOMPARE(answer, message);
        // QCOMPARE treats a null and an empty QString as equal, so nullness is compared on its
        // own.
        QCOMPARE(answer.isNull(), message.isNull());
        // The test flight sends no request at all. Every other row, the malformed number included,
        // must have sent one GetFlightInfoSmap request with two parameters.
        if (DataManager::IsTestFlight(flight))
            QCOMPARE(m_sim.requests().size(), 0);
        else
            QCOMPARE(m_sim.lastRequest(QStringLiteral("GetFlightInfoSmap")).value("params").toArray().size(), 2);
    }

    // Both calls go to the simulator: QV1234 is a known flight and QV4321 is not.
    void helloWorld()
    {
        DataManager dm;
        QCOMPARE(dm.HelloWorld(), QStringLiteral("Hello World"));
        QVERIFY(dm.isExistsFlight(QStringLiteral("QV1234")));
        QVERIFY(!dm.isExistsFlight(QStringLiteral("QV4321")));
    }
};

QTEST_GUILESS_MAIN(TestDataManager)
#include "tst_datamanager.moc"
