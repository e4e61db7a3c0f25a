// Every import against a store synchronised from vako-sim, once with a reply it cannot use and once with a
// write that fails (a trigger that aborts each insert or update of the kind's table, as a full disk
// would): the store file is byte for byte what it was, and a failed write answers NO.
#include "tests/support/SyncFixture.h"

#include "sync/soap/OrvanService.h"

#include <QCryptographicHash>
#include <QFile>

namespace
{

// The flight that the sync, every reply fetch and every save in this test run for.
const QString QV1234 = QStringLiteral("QV1234");
// The passenger whose history the stand-alone savers replace.
const QString kCode = QStringLiteral("ROLLBACK-1");

// Closes the shared connection before reading, so the file is read with no connection open on it.
// A file that cannot be opened gives an empty array, which storeUnchanged rejects with its
// non-empty check.
QByteArray storeBytes()
{
    PersistenceLayer::shared().close();
    QFile f(EntityObject::DataBasePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same map is saved in initTestCase and again by the preferences import, so the import writes
// over rows that already exist.
QVariantMap preference()
{
    return {{QStringLiteral("SEATLOCATION"), QStringLiteral("靠窗")},
            {QStringLiteral("MEALTYPE"), QStringLiteral("素食")}};
}

// The date differs between the stored complaint and the imported one, so the import carries a row
// that differs from what the store holds.
QVariantMap complaints(const QString &date)
{
    return {{QStringLiteral("COMPLAIN"),
             QVariantList{QVariantMap{{QStringLiteral("COMPLAINDESCRIPTION"), QStringLiteral("延误")},
                                      {QStringLiteral("EVENTDATE"), date}}}}};
}

// The description differs between the row saved in initTestCase and the one the import brings, so
// a write that got through would change the file.
QVariantList events(const QString &description)
{
    return {QVariantMap{{QStringLiteral("EVENTDESCRIPTION"), description},
                        {QStringLiteral("EVENTDATE"), QStringLiteral("2024-04-01")}}};
}

} // namespace

// Every data row of storeUnchanged runs against one shared store. The store is synchronised once
// and holds replies fetched once, so each row's before/after comparison covers only its own
// import.
class TestImportRollback : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    // Keyed by reply name, not by kind. "passengers" serves both passenger kinds and "supplies"
    // serves both supply kinds. Filled in initTestCase, and every entry there must be non-empty
    // and must not start with ERR.
    QHash<QString, QString> m_replies;

    // Runs one import; bad hands it an unusable reply. Answers the import's own answer.
    bool runImport(const QString &kind, bool bad)
    {
        // A fresh DataManager for each import, so no state carries over from the previous row.
        DataManager dm;
        // Starts with ERR, the prefix that initTestCase refuses in the real replies, so the savers
        // that take text see the form of a server error.
        const QString broken = QStringLiteral("ERR:simulated");
        // The argument is the reply name from m_replies. For example, "supply items" asks for
        // "supplies".
        auto reply = [&](const QString &name) { return bad ? broken : m_replies.value(name); };
        // The same day offset that initTestCase used to fetch the replies, so prices and crew are
        // saved for the date they were fetched for.
        const QString date = SyncFixture::dateText(1);
        if (kind == QLatin1String("flight"))
            return dm.SaveFlight1(reply("flight"), QV1234);
        if (kind == QLatin1String("operations"))
            return dm.SaveFlightAoc(bad ? QStringLiteral("{") : m_replies.value("operations"), QV1234);
        // This kind takes no reply. Its data row has hasReply false, so it only runs as a write
        // failure.
        if (kind == QLatin1String("suggestion"))
            return dm.SaveZZLeg(QStringLiteral("M"), QV1234,
                                QVariantMap{{QStringLiteral("DepApt"), QStringLiteral("PEK")}}, QStringLiteral("m0/0"));
        // Both kinds run the same saver on the same reply. Their rows differ only in which table's
        // trigger fails, passenger_entity or passenger_preference_entity.
        if (kind == QLatin1String("passengers") || kind == QLatin1String("passenger history"))
            return dm.SavePassenger1(reply("passengers"), QV1234, 1);
        if (kind == QLatin1String("seat view"))
            return dm.SaveSeatView(reply("seat view"), 1, QV1234);
        if (kind == QLatin1String("contacts"))
            return dm.SaveStationContact(reply("contacts"));
        // As with passengers: one saver, with the failure placed either on supply_inv_entity or on
        // air_supply_item_entity.
        if (kind == QLatin1String("supply sheets") || kind == QLatin1String("supply items"))
            return dm.SaveAirSupply(reply("supplies"));
        if (kind == QLatin1String("products"))
            return dm.SaveProduct(reply("products"));
        if (kind == QLatin1String("weather"))
            return dm.SaveWeather(reply("weather"));
        if (kind == QLatin1String("meteo"))
            return dm.SaveMeteo(reply("meteo"));
        if (kind == QLatin1String("meals"))
            return dm.SaveMeal(reply("meals"));
        if (kind == QLatin1String("airports"))
            return dm.SaveAirport(reply("airports"));
        // The text differs from the entry stored in initTestCase, so a successful write adds a new
        // record.
        if (kind == QLatin1String("flight log"))
            return dm.SaveFlightRecord(QStringLiteral("记录"), QV1234);
        if (kind == QLatin1String("prices"))
            return dm.SaveSeatUpGradePrice(bad ? QStringLiteral("{") : m_replies.value("prices"), QV1234, date);
        if (kind == QLatin1String("crew"))
            return dm.SaveCrewGroup(bad ? QStringLiteral("{") : m_replies.value("crew"), QV1234, date,
                                    QStringLiteral("PEK"), QStringLiteral("SHA"));
        // The remaining kinds build their input in code and save it for passenger kCode at index
        // 1. These are the kinds that initTestCase stored once.
        if (kind == QLatin1String("preferences"))
            return dm.SavePreferences(preference(), kCode, QV1234, 1);
        if (kind == QLatin1String("baggage"))
            return dm.SaveBaggage(QVariantMap{{QStringLiteral("BAGGAGEPIECES"), QStringLiteral("2")}}, kCode, QV1234,
                                  1);
        if (kind == QLatin1String("complaints"))
            return dm.SaveComplain(complaints(QStringLiteral("2024-04-02")), kCode, QV1234, 1);
        if (kind == QLatin1String("service events"))
            return dm.SaveServiceEvents(events(QStringLiteral("新事件")), kCode, QV1234, 1);
        // A kind missing from this chain stops the whole run instead of letting its row pass
        // without an import.
        qFatal("unknown import kind");
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed check returns from initTestCase, and Qt Test then runs none of the test
        // functions.
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        // Synchronises before fetching the replies, so every table that a sync fills already has
        // rows for the failures to threaten.
        SyncFixture::sync(QV1234, 1);

        OrvanService service;
        const QString date = SyncFixture::dateText(1);
        m_replies.insert("flight", service.GetFlightInfoSmap(QV1234, date));
        m_replies.insert("operations", service.GetFoisFlight(QV1234, date));
        m_replies.insert("passengers", service.GetPassengersSmapEcifFfp(QV1234, date));
        m_replies.insert("seat view", service.GetSeatView(QV1234, date));
        m_replies.insert("contacts", service.GetAptContacts());
        m_replies.insert("supplies", service.GetMealList(QV1234, date));
        m_replies.insert("products", service.GetProduct());
        m_replies.insert("weather", service.GetWeatherForecastAll());
        m_replies.insert("meteo", service.GetMeteo(QStringLiteral("PEK,SHA")));
        m_replies.insert("meals", service.GetMeal(QV1234));
        m_replies.insert("airports", service.GetAptInfo());
        m_replies.insert("crew", service.GetCrewGroup(date, QV1234, QStringLiteral("PEK"), QStringLiteral("SHA")));
        DataManager dm;
        // The price request needs the airlines read from the flight reply, so "flight" must
        // already be in m_replies at this point.
        m_replies.insert("prices", service.GetUpgPrices(dm.GetAirlinesByFlightData(m_replies.value("flight"))));
        // A bad entry fails the whole case and names its key in the message.
        for (auto it = m_replies.cbegin(); it != m_replies.cend(); ++it)
            QVERIFY2(!it.value().isEmpty() && !it.value().startsWith(QLatin1String("ERR")), qPrintable(it.key()));

        // The kinds no synchronisation step stores, stored once so that each has rows to lose.
        QVERIFY(dm.SaveMeteo(m_replies.value("meteo")));
        QVERIFY(dm.SaveMeal(m_replies.value("meals")));
        QVERIFY(dm.SaveAirport(m_replies.value("airports")));
        QVERIFY(dm.SaveFlightRecord(QStringLiteral("第一条"), QV1234));
        QVERIFY(dm.SavePreferences(preference(), kCode, QV1234, 1));
        QVERIFY(dm.SaveBaggage(QVariantMap{{QStringLiteral("BAGGAGEPIECES"), QStringLiteral("1")}}, kCode, QV1234, 1));
        QVERIFY(dm.SaveComplain(complaints(QStringLiteral("2024-04-01")), kCode, QV1234, 1));
        QVERIFY(dm.SaveServiceEvents(events(QStringLiteral("旧事件")), kCode, QV1234, 1));
        // The suggestion kind's flight row, stored once like the kinds above.
        QVERIFY(dm.SaveZZLeg(QStringLiteral("M"), QV1234,
                             QVariantMap{{QStringLiteral("DepApt"), QStringLiteral("PEK")}}, QStringLiteral("m0/0")));
    }

    void cleanupTestCase()
    {
        m_fx.tearDown();
    }

    // Four columns per row: kind, table, event and badReply.
    void storeUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table"); // the table whose writes fail
        QTest::addColumn<QString>("event"); // INSERT or UPDATE
        QTest::addColumn<bool>("badReply"); // else the write fails
        // hasReply false marks an import that takes no reply text, so only its write-failure row
        // is generated.
        struct Kind {
            const char *kind;
            const char *table;
            const char *event;
            bool hasReply;
        };
        // Operations is the only kind whose trigger fires on UPDATE. Its write-failure row expects
        // NO, so the import must reach an update of the flight row that the sync stored.
        const QList<Kind> kinds = {
            {"flight", "flight_entity", "INSERT", true},
            {"operations", "flight_entity", "UPDATE", true},
            {"suggestion", "flight_entity", "INSERT", false},
            {"passengers", "passenger_entity", "INSERT", true},
            {"passenger history", "passenger_preference_entity", "INSERT", false},
            {"seat view", "seat_view_entity", "INSERT", true},
            {"contacts", "station_contact_entity", "INSERT", true},
            {"supply sheets", "supply_inv_entity", "INSERT", true},
            {"supply items", "air_supply_item_entity", "INSERT", false},
            {"products", "product_entity", "INSERT", true},
            {"weather", "weather_entity", "INSERT", true},
            {"meteo", "meteo_entity", "INSERT", true},
            {"meals", "meal_entity", "INSERT", true},
            {"airports", "airport_entity", "INSERT", true},
            {"flight log", "flight_record_entity", "INSERT", false},
            {"prices", "seat_up_grade_price", "INSERT", true},
            {"crew", "crew_entity", "INSERT", true},
            {"preferences", "passenger_preference_entity", "INSERT", false},
            {"baggage", "passenger_baggage_entity", "INSERT", false},
            {"complaints", "passenger_complain_entity", "INSERT", false},
            {"service events", "service_event_entity", "INSERT", false},
        };
        // The 21 kinds give 34 rows. The 13 kinds with a reply each give a bad-reply row and a
        // write-failure row, and the other 8 give only a write-failure row.
        for (const Kind &k : kinds) {
            if (k.hasReply)
                QTest::addRow("%s x bad reply", k.kind) << k.kind << k.table << k.event << true;
            QTest::addRow("%s x write failure", k.kind) << k.kind << k.table << k.event << false;
        }
    }
    void storeUnchanged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(bool, badReply);
        // A table with no rows would let a lost write go unseen, so each row first checks that its
        // table has something to lose.
        QVERIFY2(SyncFixture::count(table) > 0, qPrintable(table));
        // A row that failed before its clean-up leaves no trigger behind for the next.
        PersistenceLayer::shared().executeSql(QStringLiteral("DROP TRIGGER IF EXISTS disk_full"));
        // The trigger aborts each matching write with the message that SQLite gives for a full
        // disk. The saver therefore sees the failure while its transaction is open.
        if (!badReply)
            SyncFixture::exec(QStringLiteral("CREATE TRIGGER disk_full BEFORE %1 ON %2 BEGIN SELECT "
                                             "RAISE(ABORT, 'database or disk is full'); END")
                                  .arg(event, table));
        // Read after the trigger exists, so the trigger itself is part of both snapshots.
        const QByteArray before = storeBytes();
        QVERIFY(!before.isEmpty());

        const bool answer = runImport(kind, badReply);
        // Only a write failure must answer NO. For a bad reply the answer is not checked, and only
        // the file comparison holds.
        if (!badReply)
            QVERIFY(!answer);
        const QByteArray after = storeBytes();
        // Compares SHA-256 digests of the two files, so a mismatch prints two short hex strings
        // rather than the whole database.
        QCOMPARE(QCryptographicHash::hash(after, QCryptographicHash::Sha256).toHex(),
                 QCryptographicHash::hash(before, QCryptographicHash::Sha256).toHex());
        // Dropped before the retry, because the trigger would fail it too.
        if (!badReply)
            SyncFixture::exec(QStringLiteral("DROP TRIGGER disk_full"));
        // Without the failure the same import lands again (the store took no harm).
        if (!badReply)
            QVERIFY(runImport(kind, false));
    }

    // The numbers of the report: a re-synchronisation whose inserts all fail keeps every passenger,
    // flight row and crew member.
    void resyncWithFailingInsertsKeepsTheFlight()
    {
        // Counts taken before any trigger exists. All three must be non-zero for the equality
        // checks to mean anything.
        const qint64 passengers = SyncFixture::count(QStringLiteral("passenger_entity"));
        const qint64 flights = SyncFixture::count(QStringLiteral("flight_entity"));
        const qint64 crew = SyncFixture::count(QStringLiteral("crew_entity"));
        QVERIFY(passengers > 0 && flights > 0 && crew > 0);
        // One trigger per table, named full_ followed by the table name. It fires on INSERT only,
        // so deletes and updates during the sync still run.
        for (const char *t : {"passenger_entity", "flight_entity", "crew_entity"})
            SyncFixture::exec(QStringLiteral("CREATE TRIGGER full_%1 BEFORE INSERT ON %1 BEGIN SELECT "
                                             "RAISE(ABORT, 'database or disk is full'); END")
                                  .arg(QLatin1String(t)));
        // The sync returns its log text, which is checked below for the failure lines.
        const QString log = SyncFixture::sync(QV1234, 1);
        QCOMPARE(SyncFixture::count(QStringLiteral("passenger_entity")), passengers);
        QCOMPARE(SyncFixture::count(QStringLiteral("flight_entity")), flights);
        QCOMPARE(SyncFixture::count(QStringLiteral("crew_entity")), crew);
        // The log must hold both failure lines exactly, each ending in a newline. The whole log is
        // printed when a line is missing.
        QVERIFY2(log.contains(QStringLiteral("[旅客]资料下载失败!\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("[航班]资料下载失败!\n")), qPrintable(log));
        // Removes the three triggers, so later writes to these tables work again.
        for (const char *t : {"passenger_entity", "flight_entity", "crew_entity"})
            SyncFixture::exec(QStringLiteral("DROP TRIGGER full_%1").arg(QLatin1String(t)));
    }
};

QTEST_MAIN(TestImportRollback)
#include "tst_importrollback.moc"
