// The ten synchronisation steps over real HTTP to vako-sim: full and repeated synchronisations, the test
// flight, the step guards and mended faults, the version check, and one table of failure modes.
#include "tests/support/SyncFixture.h"

#include "store/Config.h"
#include "platform/seams/IconBadge.h"
#include "sync/soap/OrvanService.h"
#include "sync/steps/AppVersion.h"
#include "store/records/FlightEntity.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>

namespace
{

// Flight with domestic legs: it gets crew requests and 76 passengers on its own.
const QString QV1234 = QStringLiteral("QV1234");
// International flight: no crew is requested for it.
const QString QV987 = QStringLiteral("QV987");
// The test flight's number is "QV" followed by DataManager::TestFlightSuffix(). The SQL filters
// below spell it as the literal 'QV9999', so the two must agree.
const QString QV9999 = QStringLiteral("QV") + DataManager::TestFlightSuffix();

// Returns only the file names, the part after the last '/', found directly in
// DocumentsDir/DataCache, without descending into subfolders. They are sorted, so two listings
// compare equal whatever order the file system gives.
QStringList cacheFiles()
{
    QStringList files;
    QDirIterator it(AppPaths::documentsDir() + QStringLiteral("/DataCache"), QDir::Files);
    while (it.hasNext())
        files << it.next().section(u'/', -1);
    files.sort();
    return files;
}

// Reads flt_info_hash from the flight's '0/0' leg row for the day given by dayKey(flightType).
// When there is no row it returns "<no row>", so a missing row never compares equal to an empty
// hash. The flight number is pasted into the SQL text, so callers pass only the constants above.
QString hashOf(const QString &flightNo, int flightType = 1)
{
    const SqlRows r =
        EntityObject::selectRows(QStringLiteral("flight_entity"), {QStringLiteral("flt_info_hash")},
                                 QStringLiteral("where legid='0/0' and query_flt_nbr='%1' and create_date='%2'")
                                     .arg(flightNo, SyncFixture::dayKey(flightType)));
    return r.isEmpty() ? QStringLiteral("<no row>") : r.first().value(QStringLiteral("flt_info_hash"));
}

} // namespace

// One SyncFixture serves every test. Its simulator starts once, and most tests call newHome for
// fresh storage and reset the simulator before downloading. Downloads go either through
// SyncFixture::sync, which covers the whole sequence, or through DataManager::DownloadLite for a
// single step from 1 to 10.
class TestSyncSteps : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    // Stands in for the icon badge while the tests run, so stepTenVersion can read the badge
    // number that step 10 sets.
    FakeIconBadge m_badge;
    // Set by the first faultMatrix row. Every later row reuses the home, the synchronised data and
    // the timeout override prepared then.
    bool m_matrixReady = false;
    // The plan hash recorded by that first full synchronisation. Every matrix row expects it to
    // survive, except the one where an empty hash means the flight has no plan.
    QString m_planHash;

private Q_SLOTS:
    // If the simulator cannot start, the badge is never installed and every test fails at once.
    void initTestCase()
    {
        QVERIFY(m_fx.startSim());
        IconBadge::setInstance(&m_badge);
    }

    void cleanupTestCase()
    {
        // The fake badge is uninstalled before tearDown, so the global never points at a member of
        // a destroyed object.
        IconBadge::setInstance(nullptr);
        m_fx.tearDown();
    }

    // Syncs both flights, records each table's row count and the names of the cached plan files,
    // then syncs both again. Identical counts and files show that a repeated synchronisation
    // replaces rows instead of adding new ones.
    void fullSyncTwiceLeavesNoDuplicates()
    {
        m_fx.newHome();
        QVERIFY(m_fx.sim().reset());
        const QString log = SyncFixture::sync(QV1234, 1);
        SyncFixture::sync(QV987, 1);

        // Every kind arrived.
        QVERIFY2(log.contains(QStringLiteral("删除历史数据...\n")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("连接ECIF数据库...\n")));
        QVERIFY(log.contains(QStringLiteral("[旅客]资料[61]条下载成功.\n")));
        QVERIFY(log.contains(QStringLiteral("[座位视图]资料[1]条下载成功.\n")));
        QVERIFY(log.contains(QStringLiteral("[产品]资料[4]条下载成功.\n")));
        QVERIFY(!log.contains(QStringLiteral("失败")));
        // The two flights' passengers together: stepFourFollowsTheFlightAskedFor shows that QV1234
        // alone stores 76.
        QCOMPARE(SyncFixture::count(QStringLiteral("passenger_entity")), 76 + 430);
        // The current flight is the one synchronised last.
        QCOMPARE(AppGlobals::instance().currentFlightId(), QV987);
        QCOMPARE(AppGlobals::instance().currentFlightCode(), QV987);

        // Crew only for the domestic legs of QV1234; none for the international QV987.
        QStringList crewLegs;
        // Builds one "date flight from to" string per GetCrewAssign request by joining its logged
        // parameter values in order.
        for (const QJsonValue &v : m_fx.sim().requests()) {
            if (v[QStringLiteral("operation")].toString() != QLatin1String("GetCrewAssign"))
                continue;
            QStringList p;
            for (const QJsonValue &param : v[QStringLiteral("params")].toArray())
                p << param[QStringLiteral("value")].toString();
            crewLegs << p.join(u' ');
        }
        QCOMPARE(crewLegs, (QStringList{QStringLiteral("2024-05-01 QV1234 PEK SHA"),
                                        QStringLiteral("2024-05-01 QV1234 SHA CAN")}));

        QMap<QString, qint64> counts;
        for (const QString &t : SyncFixture::tables())
            counts.insert(t, SyncFixture::count(t));
        const QStringList plans = cacheFiles();
        // One cached plan file per flight.
        QCOMPARE(plans.size(), 2);

        SyncFixture::sync(QV1234, 1);
        SyncFixture::sync(QV987, 1);
        QMap<QString, qint64> again;
        for (const QString &t : SyncFixture::tables())
            again.insert(t, SyncFixture::count(t));
        QCOMPARE(again, counts);
        QCOMPARE(cacheFiles(), plans);
    }

    // A second synchronisation of the same flight on the same day asks again only for what may have changed:
    // contacts, weather and the cached flight plan are not downloaded again.
    void secondSyncOfTheDayRequestsPerStep()
    {
        // The first synchronisation stores contacts, weather and the plan. Each step then runs
        // alone, with the simulator reset just before it, so operations() holds only that step's
        // requests.
        m_fx.newHome();
        QVERIFY(m_fx.sim().reset());
        SyncFixture::sync(QV1234, 1);
        QVERIFY(m_fx.operations().contains(QStringLiteral("GetAptContacts")));
        QVERIFY(m_fx.operations().contains(QStringLiteral("GetWeatherForecastAll")));

        // The current flight number and type are set as a full synchronisation would leave them
        // before the single steps run.
        AppGlobals::instance().setCurrentFlightNo(QV1234);
        AppGlobals::instance().setCurrentFlightType(1);
        DataManager dm;
        QMap<int, QStringList> requested;
        for (int step = 1; step <= 10; ++step) {
            QVERIFY(m_fx.sim().reset());
            dm.DownloadLite(QV1234, 1, step);
            requested.insert(step, m_fx.operations());
        }
        // On a repeat run steps 2, 3 and 6 ask for nothing. Step 9 asks only for the hash because
        // the plan file is cached, and step 10 asks for the version but not the weather. Step 1
        // asks GetCrewAssign once for each of QV1234's two domestic legs.
        const QMap<int, QStringList> expected{
            {1,
             {"GetAnnouncement", "GetFlightInfoSmap", "GetFoisFlight", "GetUpgPrices", "GetCrewAssign", "GetCrewAssign"}},
            {2, {}},
            {3, {}},
            {4, {"GetPassengersSmapEcifFfp"}},
            {5, {"GetSeatView"}},
            {6, {}},
            {7, {"GetMealList"}},
            {8, {"GetProduct"}},
            {9, {"SearchPlanFlightHash"}},
            {10, {"GetAppVersion"}},
        };
        // On mismatch the message names the step and lists the operations it actually requested.
        for (int step = 1; step <= 10; ++step)
            QVERIFY2(requested.value(step) == expected.value(step),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(requested.value(step).join(u' '))));
    }

    // The hash that SearchPlanFlightHash returns must equal the one recorded on the flight. The
    // file FlightPlanFilePath derives from that hash must hold exactly what SearchPlanFlight
    // returns.
    void flightPlanIsCachedByHash()
    {
        m_fx.newHome();
        SyncFixture::sync(QV1234, 1);
        QVERIFY(m_fx.sim().reset());
        OrvanService service;
        const QString hash = service.SearchPlanFlightHash(QV1234, SyncFixture::dateText(1));
        QVERIFY(!hash.isEmpty());
        QCOMPARE(hashOf(QV1234), hash);
        QFile file(DataManager::FlightPlanFilePath(hash));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), service.SearchPlanFlight(QV1234, SyncFixture::dateText(1)));
        file.close();

        // With the file in place only the hash is looked up again.
        QVERIFY(m_fx.sim().reset());
        DataManager dm;
        dm.DownloadLite(QV1234, 1, 9);
        QCOMPARE(m_fx.operations(), QStringList{QStringLiteral("SearchPlanFlightHash")});
        QCOMPARE(hashOf(QV1234), hash);
    }

    // hashRecorded says whether step 9 leaves a hash on the flight, and failureLine whether the
    // plan's failure line is logged. An empty hash or [] means the flight has no plan, which is
    // silent. Any other hash failure, including a hash that is not a plain file name, records no
    // hash, logs the failure and never asks SearchPlanFlight. Every plan failure keeps the hash
    // but caches no file.
    void flightPlanFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("hashRecorded");
        QTest::addColumn<bool>("failureLine");
        QTest::newRow("hash empty: no plan") << "SearchPlanFlightHash"
                                             << "empty" << false << false;
        QTest::newRow("hash []") << "SearchPlanFlightHash"
                                 << "nodata" << false << false;
        QTest::newRow("hash ERR") << "SearchPlanFlightHash"
                                  << "err" << false << true;
        QTest::newRow("hash broken") << "SearchPlanFlightHash"
                                     << "badjson" << false << true;
        QTest::newRow("hash lost") << "SearchPlanFlightHash"
                                   << "fault" << false << true;
        QTest::newRow("hash not a file name") << "SearchPlanFlightHash"
                                              << "text:../../x" << false << true;
        QTest::newRow("plan lost") << "SearchPlanFlight"
                                   << "http500" << true << true;
        QTest::newRow("plan ERR") << "SearchPlanFlight"
                                  << "err" << true << true;
        QTest::newRow("plan empty") << "SearchPlanFlight"
                                    << "empty" << true << true;
        QTest::newRow("plan broken") << "SearchPlanFlight"
                                     << "badjson" << true << true;
    }
    // Step 1 alone creates the flight row with an empty hash and no plan file. hashOf returns ""
    // here, not "<no row>", which proves the row exists.
    void flightPlanFailures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, mode);
        QFETCH(bool, hashRecorded);
        QFETCH(bool, failureLine);
        m_fx.newHome();
        DataManager dm;
        AppGlobals::instance().setCurrentFlightNo(QV1234);
        dm.DownloadLite(QV1234, 1, 1);
        QCOMPARE(hashOf(QV1234), QString());
        QVERIFY(m_fx.sim().reset());
        QVERIFY(m_fx.sim().setFailure(operation, mode));
        // The log is cleared after step 1, so the exact comparison below sees only step 9's lines.
        dm.ResetLog();
        dm.DownloadLite(QV1234, 1, 9);
        QCOMPARE(cacheFiles(), QStringList());
        QCOMPARE(!hashOf(QV1234).isEmpty(), hashRecorded);
        QCOMPARE(dm.logMessage(), failureLine ? QStringLiteral("[航班计划]资料下载失败!\n") : QString());
        if (!hashRecorded)
            QVERIFY(!m_fx.operations().contains(QStringLiteral("SearchPlanFlight")));
    }

    // A plan hash recorded by an earlier synchronisation is cleared when the service says the flight has
    // no plan, and kept (with its cached plan) only when step 9 gets no answer.
    void earlierPlanHashAfterStepNine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no plan: empty") << "empty" << false;
        QTest::newRow("no plan: []") << "nodata" << false;
        QTest::newRow("no answer: fault") << "fault" << true;
        QTest::newRow("no answer: HTTP 500") << "http500" << true;
        QTest::newRow("no answer: ERR") << "err" << true;
    }
    // Steps 1 and 9 record a hash. With the failure mode active, both run again, and the hash must
    // be either cleared or left exactly as it was.
    void earlierPlanHashAfterStepNine()
    {
        QFETCH(QString, mode);
        QFETCH(bool, kept);
        m_fx.newHome();
        QVERIFY(m_fx.sim().reset());
        DataManager dm;
        AppGlobals::instance().setCurrentFlightNo(QV1234);
        dm.DownloadLite(QV1234, 1, 1);
        dm.DownloadLite(QV1234, 1, 9);
        const QString hash = hashOf(QV1234);
        // Without a recorded hash, the kept rows could not be told apart from the cleared ones.
        QVERIFY(!hash.isEmpty());
        QVERIFY(m_fx.sim().setFailure(QStringLiteral("SearchPlanFlightHash"), mode));
        dm.DownloadLite(QV1234, 1, 1);
        dm.DownloadLite(QV1234, 1, 9);
        QCOMPARE(hashOf(QV1234), kept ? hash : QString());
    }

    // FlightErrorMessage returns a null string for the test flight, so it is accepted before any
    // synchronisation.
    void testFlightIsServedFromBundledData()
    {
        m_fx.newHome();
        QVERIFY(m_fx.sim().reset());
        DataManager dm;
        QVERIFY(dm.FlightErrorMessage(QV9999).isNull());
        SyncFixture::sync(dm, QV9999, 1);
        // Only the flight and its passengers come from the bundled data; the rest is asked for as for any
        // flight (crew of its two domestic legs, seat view, supply sheets, plan).
        for (const char *op : {"GetFlightInfoSmap", "GetFoisFlight", "GetPassengersSmapEcifFfp"})
            QVERIFY2(!m_fx.operations().contains(QLatin1String(op)), op);
        QCOMPARE(m_fx.operations().count(QStringLiteral("GetCrewAssign")), 2);
        for (const char *op : {"GetUpgPrices", "GetSeatView", "GetMealList", "SearchPlanFlightHash"})
            QVERIFY2(m_fx.operations().contains(QLatin1String(op)), op);
        // The bundled rows are stored under the test flight's number, as a downloaded flight's
        // would be.
        QVERIFY(SyncFixture::count(QStringLiteral("flight_entity"), QStringLiteral("where query_flt_nbr='QV9999'")) >
                0);
        QVERIFY(SyncFixture::count(QStringLiteral("passenger_entity"), QStringLiteral("where queryFltNbr='QV9999'")) >
                0);
        QCOMPARE(AppGlobals::instance().currentFlightId(), QV9999);
    }

    // Step 1 with no usable flight reply keeps the stored flight, asks for no prices or crew and leaves
    // the synchronised flight as it was; the operations system's reply is still stored.
    void stepOneWithoutFlightData_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("[]") << "nodata";
        QTest::newRow("empty") << "empty";
        QTest::newRow("ERR") << "err";
        QTest::newRow("broken") << "badjson";
        QTest::newRow("lost") << "emptybody";
    }
    // An earlier synchronisation fills the tables. The current flight is then set to QV0001, so
    // any change step 1 makes to it shows up. The dumps are compared after step 1 runs against the
    // failing flight reply.
    void stepOneWithoutFlightData()
    {
        QFETCH(QString, mode);
        m_fx.newHome();
        SyncFixture::sync(QV1234, 1);
        AppGlobals::instance().setCurrentFlightId(QStringLiteral("QV0001"));
        AppGlobals::instance().setCurrentFlightCode(QStringLiteral("QV0001"));
        const QString flights = SyncFixture::dump(QStringLiteral("flight_entity"));
        const QString prices = SyncFixture::dump(QStringLiteral("seat_up_grade_price"));
        const QString crew = SyncFixture::dump(QStringLiteral("crew_entity"));
        // Both tables must hold rows, or a claim that they were kept would prove nothing.
        QVERIFY(!prices.isEmpty() && !crew.isEmpty());
        QVERIFY(m_fx.sim().reset());
        QVERIFY(m_fx.sim().setFailure(QStringLiteral("GetFlightInfoSmap"), mode));

        DataManager dm;
        dm.DownloadLite(QV1234, 1, 1);
        QCOMPARE(SyncFixture::dump(QStringLiteral("flight_entity")), flights);
        QCOMPARE(SyncFixture::dump(QStringLiteral("seat_up_grade_price")), prices);
        QCOMPARE(SyncFixture::dump(QStringLiteral("crew_entity")), crew);
        QVERIFY(!m_fx.operations().contains(QStringLiteral("GetUpgPrices")));
        QVERIFY(!m_fx.operations().contains(QStringLiteral("GetCrewAssign")));
        QVERIFY(m_fx.operations().contains(QStringLiteral("GetFoisFlight")));
        QCOMPARE(AppGlobals::instance().currentFlightId(), QStringLiteral("QV0001"));
        QCOMPARE(AppGlobals::instance().currentFlightCode(), QStringLiteral("QV0001"));
        // The flight's failure line comes first in the log.
        QVERIFY(dm.logMessage().startsWith(QStringLiteral("[航班]资料下载失败!\n")));
    }

    // When GetUpgPrices answers [], DownloadLite returns a single warning (title, message, button)
    // asking for a new download, and the stored prices stay as they were.
    void missingPricesAreToldAndKept()
    {
        m_fx.newHome();
        SyncFixture::sync(QV1234, 1);
        const QString prices = SyncFixture::dump(QStringLiteral("seat_up_grade_price"));
        QVERIFY(m_fx.sim().reset());
        QVERIFY(m_fx.sim().setFailure(QStringLiteral("GetUpgPrices"), QStringLiteral("nodata")));
        DataManager dm;
        QCOMPARE(dm.DownloadLite(QV1234, 1, 1),
                 (SyncWarnings{{QStringLiteral("提示"), QStringLiteral("网络异常升舱价格获取失败！\n请重新下载数据"),
                                QStringLiteral("确定")}}));
        QCOMPARE(SyncFixture::dump(QStringLiteral("seat_up_grade_price")), prices);
    }

    // The passengers come from the flight asked for, whatever an earlier run left as the current flight.
    void stepFourFollowsTheFlightAskedFor()
    {
        // The stored current flight id names the test flight while the argument asks for QV1234.
        // Step 4 must request QV1234's passengers only: 76 rows, none of them under QV9999.
        m_fx.newHome();
        AppGlobals::instance().setCurrentFlightId(QV9999);
        AppGlobals::instance().setCurrentFlightNo(QV1234);
        QVERIFY(m_fx.sim().reset());
        DataManager dm;
        dm.DownloadLite(QV1234, 1, 4);
        QCOMPARE(m_fx.operations(), QStringList{QStringLiteral("GetPassengersSmapEcifFfp")});
        QCOMPARE(SyncFixture::count(QStringLiteral("passenger_entity")), 76);
        QCOMPARE(SyncFixture::count(QStringLiteral("passenger_entity"), QStringLiteral("where queryFltNbr='QV9999'")),
                 0);
    }

    // 0, 11 and -1 fall outside steps 1 to 10. Step 2 has nothing to do once a full
    // synchronisation has run.
    void stepsWithoutWork_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("0") << 0;
        QTest::newRow("2") << 2;
        QTest::newRow("11") << 11;
        QTest::newRow("-1") << -1;
    }
    // Every table dump must be unchanged, no request may reach the simulator, and nothing may be
    // logged.
    void stepsWithoutWork()
    {
        QFETCH(int, step);
        m_fx.newHome();
        SyncFixture::sync(QV1234, 1);
        QStringList before;
        for (const QString &t : SyncFixture::tables())
            before << SyncFixture::dump(t);
        QVERIFY(m_fx.sim().reset());
        DataManager dm;
        dm.DownloadLite(QV1234, 1, step);
        QStringList after;
        for (const QString &t : SyncFixture::tables())
            after << SyncFixture::dump(t);
        QCOMPARE(after, before);
        QCOMPARE(m_fx.operations(), QStringList());
        QCOMPARE(dm.logMessage(), QString());
    }

    // The rows expect the following. Components compare as numbers, left to right. Only leading
    // digits count, and a component with none counts as 0. Equal versions count as newest, and so
    // does a missing version on either side. Components beyond the shorter list do not count, so
    // 2.1 against 2.1.3 is newest. A 20-digit component still counts as larger than 5.
    void versionCompare_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newest");
        QTest::newRow("shorter server list") << "2.1"
                                             << "2.1.3" << true;
        QTest::newRow("older") << "2.1.3"
                               << "2.2" << false;
        QTest::newRow("numbers, not text") << "2.10"
                                           << "2.9" << true;
        QTest::newRow("same") << "1.0.0"
                              << "1.0.0" << true;
        QTest::newRow("newer installed") << "3"
                                         << "2.9.9" << true;
        QTest::newRow("leading digits") << "2.1b"
                                        << "2.1rc" << true;
        QTest::newRow("no digits count 0") << "1.x"
                                           << "1.1" << false;
        QTest::newRow("server missing") << "1.0"
                                        << "" << true;
        QTest::newRow("installed missing") << ""
                                           << "9.9" << true;
        QTest::newRow("huge component") << "1.99999999999999999999"
                                        << "1.5" << true;
    }
    // newest is whether the installed version counts as the newest, against the offered one.
    void versionCompare()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(bool, newest);
        QCOMPARE(AppVersion::IsInstalledNewest(installed, offered), newest);
    }

    // IsNew is NO only when a newer version is offered, and only then is the badge set to 1.
    // LatestVersion stores the offered text, even when it is empty. When the call fails (a null
    // latest), the key is removed.
    void stepTenVersion_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("isNew");
        QTest::addColumn<QString>("latest"); // null: removed
        QTest::addColumn<qint64>("badge");
        QTest::newRow("newer offered") << "text:99.0"
                                       << "NO"
                                       << "99.0" << qint64(1);
        // "text:" and VAKO_SHORT_VERSION are adjacent literals joined at compile time, so the
        // simulator offers exactly the built version.
        QTest::newRow("same") << "text:" VAKO_SHORT_VERSION << "YES" << VAKO_SHORT_VERSION << qint64(0);
        QTest::newRow("older offered") << "text:0.9"
                                       << "YES"
                                       << "0.9" << qint64(0);
        QTest::newRow("empty answer") << "empty"
                                      << "YES"
                                      << "" << qint64(0);
        QTest::newRow("call lost") << "http500"
                                   << "YES" << QString() << qint64(0);
        QTest::newRow("server error") << "err"
                                      << "YES" << QString() << qint64(0);
    }
    void stepTenVersion()
    {
        QFETCH(QString, mode);
        QFETCH(QString, isNew);
        QFETCH(QString, latest);
        QFETCH(qint64, badge);
        m_fx.newHome();
        // LatestVersion is seeded with "0.1" so that its removal or replacement by step 10 is
        // visible.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("0.1"), QStringLiteral("LatestVersion"));
        QVERIFY(m_fx.sim().reset());
        QVERIFY(m_fx.sim().setFailure(QStringLiteral("GetAppVersion"), mode));
        DataManager dm;
        AppGlobals::instance().setCurrentFlightNo(QV1234);
        dm.DownloadLite(QV1234, 1, 10);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        QCOMPARE(defaults.stringForKey(QStringLiteral("IsNew")), isNew);
        QCOMPARE(defaults.hasKey(QStringLiteral("LatestVersion")), !latest.isNull());
        if (!latest.isNull())
            QCOMPARE(defaults.stringForKey(QStringLiteral("LatestVersion")), latest);
        // QTRY_COMPARE keeps processing events until the badge matches or its timeout runs out, so
        // a badge set after DownloadLite returns still counts.
        QTRY_COMPARE(m_badge.applicationIconBadgeNumber(), badge);
    }

    // "[]" for the station contacts or the forecasts is an answer without elements: the stored rows stay
    // and the download is logged as one of 0.
    void emptyListsKeepTheStoredRows_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("line");
        QTest::newRow("contacts") << "GetAptContacts" << 6 << "station_contact_entity"
                                  << QStringLiteral("[外站站长通讯录]资料[0]条下载成功.\n");
        QTest::newRow("forecasts") << "GetWeatherForecastAll" << 10 << "weather_entity"
                                   << QStringLiteral("[天气]资料[0]条下载成功.\n");
    }
    // Contacts are fetched in step 6 and forecasts in step 10. After the [] answer the log must
    // hold exactly the one "0 rows downloaded" line for that kind.
    void emptyListsKeepTheStoredRows()
    {
        QFETCH(QString, operation);
        QFETCH(int, step);
        QFETCH(QString, table);
        QFETCH(QString, line);
        m_fx.newHome();
        QVERIFY(m_fx.sim().reset());
        SyncFixture::sync(QV1234, 1);
        // Stored for another day, so that the step asks again.
        SyncFixture::exec(QStringLiteral("update station_contact_entity set create_date='20000101'"));
        SyncFixture::exec(QStringLiteral("update weather_entity set weather_date='20000101'"));
        const QString stored = SyncFixture::dump(table);
        QVERIFY(!stored.isEmpty());
        QVERIFY(m_fx.sim().reset());
        // nodata makes the simulator answer [] for that operation only.
        QVERIFY(m_fx.sim().setFailure(operation, QStringLiteral("nodata")));
        DataManager dm;
        AppGlobals::instance().setCurrentFlightNo(QV1234);
        dm.DownloadLite(QV1234, 1, step);
        QVERIFY(m_fx.operations().contains(operation));
        QCOMPARE(SyncFixture::dump(table), stored);
        QCOMPARE(dm.logMessage(), line);
    }

    // Each step's download failing in each way: all ten steps still run, the failed kind keeps what was
    // stored before, the sync log says so, nothing crashes. One simulator, modes reset per row.
    void faultMatrix_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("kind");    // tables of the kind
        QTest::addColumn<QString>("failureLine"); // null: the step stays silent
        // The operation to fail, the tables that step writes, and the log line expected when it
        // fails.
        struct Step {
            const char *operation;
            QStringList kind;
            QString line;
        };
        // Eight downloads are made to fail in turn. GetAnnouncement, GetFoisFlight and
        // GetAppVersion are never failed, but they are still checked as requested in every row.
        const QList<Step> steps = {
            {"GetFlightInfoSmap",
             {"flight_entity", "seat_up_grade_price", "crew_entity"},
             QStringLiteral("[航班]资料下载失败!\n")},
            {"GetPassengersSmapEcifFfp",
             {"passenger_entity", "passenger_preference_entity", "passenger_complain_entity", "service_event_entity"},
             QStringLiteral("ECIF数据库无响应\n")},
            {"GetSeatView", {"seat_view_entity"}, QStringLiteral("[座位视图]资料下载失败!\n")},
            {"GetAptContacts", {"station_contact_entity"}, QStringLiteral("[外站站长通讯录]资料下载失败!\n")},
            {"GetMealList",
             {"supply_inv_entity", "air_supply_item_entity"},
             QStringLiteral("[机供品配备单]资料下载失败!\n")},
            {"GetProduct", {"product_entity"}, QStringLiteral("[产品]资料下载失败!\n")},
            // The plan's kind is the cache folder and the hash recorded on the flight (checked for every row).
            {"SearchPlanFlightHash", {}, QStringLiteral("[航班计划]资料下载失败!\n")},
            {"GetWeatherForecastAll", {"weather_entity"}, QStringLiteral("[天气]资料下载失败!\n")},
        };
        // The time-out row relies on the 500 ms timeout override that faultMatrix sets on its
        // first row.
        const QList<QPair<const char *, const char *>> modes = {
            {"time-out", "delay:1"},       {"HTTP 500", "http500"}, {"fault", "fault"}, {"malformed XML", "badxml"},
            {"malformed JSON", "badjson"}, {"ERR", "err"},          {"empty", "empty"},
        };
        // Gives 8 steps times 7 modes, or 56 rows, each named "operation x mode".
        for (const Step &s : steps) {
            for (const auto &m : modes) {
                // An empty hash is the service's "this flight has no plan".
                const bool silent = QLatin1String(s.operation) == QLatin1String("SearchPlanFlightHash") &&
                                    QLatin1String(m.second) == QLatin1String("empty");
                QTest::addRow("%s x %s", s.operation, m.first)
                    << QString::fromLatin1(s.operation) << QString::fromLatin1(m.second) << s.kind
                    << (silent ? QString() : s.line);
            }
        }
    }
    // The first row builds a home and syncs once. Every row then moves the guarded kinds to
    // another day, dumps its kind's tables, and lists the cache files. It then sets the current
    // flight to QV0001, fails one operation and runs a full synchronisation, checking what stayed,
    // what was logged and that every other step was still asked for.
    void faultMatrix()
    {
        QFETCH(QString, operation);
        QFETCH(QString, mode);
        QFETCH(QStringList, kind);
        QFETCH(QString, failureLine);
        if (!m_matrixReady) {
            m_fx.newHome();
            SyncFixture::sync(QV1234, 1);
            // The override is set once and not cleared in the shown code. faultMatrix is the last
            // test slot, so only its own rows run with it.
            ServiceSettings::setTimeoutOverrideMs(500);
            m_planHash = hashOf(QV1234);
            QVERIFY(!m_planHash.isEmpty());
            m_matrixReady = true;
        }
        // Rows of guarded kinds would be skipped once stored for the day: move them to another day.
        SyncFixture::exec(QStringLiteral("update station_contact_entity set create_date='20000101'"));
        SyncFixture::exec(QStringLiteral("update weather_entity set weather_date='20000101'"));
        QMap<QString, QString> stored;
        for (const QString &t : kind) {
            stored.insert(t, SyncFixture::dump(t));
            // An empty table would make the "unchanged" check below pass without proving anything.
            QVERIFY2(!stored.value(t).isEmpty(), qPrintable(t));
        }
        // The cached plan files must come through any failure unchanged.
        const QStringList plans = cacheFiles();
        AppGlobals::instance().setCurrentFlightId(QStringLiteral("QV0001"));

        QVERIFY(m_fx.sim().reset());
        QVERIFY(m_fx.sim().setFailure(operation, mode));
        DataManager dm;
        SyncFixture::sync(dm, QV1234, 1);

        for (const QString &t : kind)
            QCOMPARE(SyncFixture::dump(t), stored.value(t));
        QCOMPARE(cacheFiles(), plans);
        // "No plan" clears the recorded hash; every failure keeps it.
        const bool noPlan = operation == QLatin1String("SearchPlanFlightHash") && mode == QLatin1String("empty");
        QCOMPARE(hashOf(QV1234), noPlan ? QString() : m_planHash);
        const QString log = dm.logMessage();
        // With no expected failure line, the log must contain neither the failure word nor the
        // no-response word.
        if (failureLine.isNull())
            QVERIFY2(!log.contains(QStringLiteral("失败")) && !log.contains(QStringLiteral("无响应")), qPrintable(log));
        else
            QVERIFY2(log.contains(failureLine), qPrintable(log));
        // Every step ran: each download of the sequence was asked for.
        const QStringList asked = m_fx.operations();
        // The failed operation itself is left out. Every other download of the sequence must have
        // been requested, which shows the failure did not stop later steps.
        for (const char *op : {"GetAnnouncement", "GetFlightInfoSmap", "GetFoisFlight", "GetPassengersSmapEcifFfp",
                               "GetSeatView", "GetAptContacts", "GetMealList", "GetProduct", "SearchPlanFlightHash",
                               "GetWeatherForecastAll", "GetAppVersion"}) {
            if (operation != QLatin1String(op))
                QVERIFY2(asked.contains(QLatin1String(op)), op);
        }
        QVERIFY(log.contains(QStringLiteral("连接ECIF数据库...\n")));
        // A failed flight reply leaves the current flight at QV0001. Any other failure still lets
        // step 1 switch it to QV1234.
        QCOMPARE(AppGlobals::instance().currentFlightId(),
                 operation == QLatin1String("GetFlightInfoSmap") ? QStringLiteral("QV0001") : QV1234);
    }
};

QTEST_MAIN(TestSyncSteps)
#include "tst_syncsteps.moc"
