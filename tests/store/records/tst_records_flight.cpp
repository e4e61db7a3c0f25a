/*
 * Exercises the flight records against a real SQLite file kept in a fresh temporary home for each
 * test: the mapping from properties to columns, saving legs and reading them back, bulk hash
 * updates by flight and leg, and the status text. init points the shared persistence layer at that
 * home's database before each test and cleanup closes it, so every test starts with an empty
 * store. Saving is what brings the table into being: the one test that saves nothing expects the
 * hash update to fail.
 */
#include "platform/AppPaths.h"
#include "store/core/NamingRule.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteManager.h"
#include "store/records/FlightEntity.h"

#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestRecordsFlight : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // A process-wide instance, pointed at a new file by init before each test.
    PersistenceLayer &layer() { return PersistenceLayer::shared(); }

    // Builds a row with a fixed day, departure and time, so callers vary only leg, segment and
    // flight. queryFltNbr is "QV" plus the flight, e.g. row("0/0", "1", "9999") gives "QV9999".
    FlightEntity row(const QString &legid, const QString &segid, const QString &flight = QStringLiteral("1234"))
    {
        FlightEntity f;
        f.legid = legid;
        f.segid = segid;
        f.qv = QStringLiteral("QV");
        f.flightId = flight;
        f.createDate = QStringLiteral("20240105");
        f.queryFltNbr = QStringLiteral("QV") + flight;
        f.departCode = QStringLiteral("PEK");
        f.std = QStringLiteral("2024-01-05 08:00");
        f.intOrDom = QStringLiteral("D");
        return f;
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous test's directory and its database.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The home is set before DataBasePath is read, so the database file lies under the new
        // directory.
        AppPaths::setHome(m_dir->path());
        layer().setDatabaseFile(EntityObject::DataBasePath());
    }
    void cleanup() { layer().close(); }

    void mappingEqualsTheNamingRuleInTableOrder()
    {
        const QMetaObject &mo = FlightEntity::staticMetaObject;
        // There are 58 properties, and each name passed through NamingRule gives the columns in
        // declaration order, so adding, removing or reordering a property changes both lists.
        QCOMPARE(mo.propertyCount(), 58);
        QStringList expected;
        for (int i = 0; i < mo.propertyCount(); ++i)
            expected << NamingRule::apply(QString::fromLatin1(mo.property(i).name()));
        QCOMPARE(_FlightEntity::Columns(), expected);
        QCOMPARE(_FlightEntity::Mapping(), EntityObject::mappingOf(_FlightEntity::staticMetaObject));
        QCOMPARE(PersistenceLayer::tableName<FlightEntity>(), _FlightEntity::TableName());
        // This table name is pinned as literal text rather than derived.
        QCOMPARE(PersistenceLayer::tableName<AllFlightEntity>(), "all_flight_entity");
        QCOMPARE(PersistenceLayer::tableName<FlightStatusEntity>(), _FlightStatusEntity::TableName());
        QCOMPARE(_FlightStatusEntity::Columns(), EntityObject::mappedColumns(_FlightStatusEntity::staticMetaObject));
    }

    void saveAndQueryBackTwoLegs()
    {
        // Saved leg by leg, segments first, as the flight import does.
        FlightEntity seg00 = row("0/0", "1");
        seg00.intOrDom = QStringLiteral("I");
        seg00.tailNumber = QStringLiteral("B-1234");
        // Eight rows: legs 0 and 1 with their segments and the 888 and 999 rows, plus an "m" leg
        // of another flight.
        for (const FlightEntity &f : {seg00, row("0/1", "2"), row("0/888", "888"), row("0/999", "999"), row("1/0", "1"),
                                      row("1/888", "888"), row("1/999", "999"), row("m0/0", "1", "5678")})
            QVERIFY(layer().save(f));

        // The cast picks rows whose segid is 1, and "m%" drops m0/0, which leaves exactly the 0/0
        // and 1/0 legs.
        const QList<_FlightEntity> legs =
            _FlightEntity::Query("where cast(segid as int)=1 and legid not like 'm%' order by legid");
        QCOMPARE(legs.size(), 2);
        QCOMPARE(legs.at(0).legid, "0/0");
        QCOMPARE(legs.at(1).legid, "1/0");
        QCOMPARE(legs.at(0).tailNumber, "B-1234");
        QCOMPARE(legs.at(0).std, "2024-01-05 08:00");
        // intOrDom "I" reads as "INT" and "D" as "DOM".
        QCOMPARE(legs.at(0).intOrDomForAirvend(), "INT");
        QCOMPARE(legs.at(1).intOrDomForAirvend(), "DOM");
        // Never written: "" (not null) in every such column.
        for (const _FlightEntity &f : legs) {
            for (const QString &v : {f.j, f.delayReason, f.rtd, f.rta, f.eta, f.deptGate, f.arrGate, f.fltInfoHash}) {
                QCOMPARE(v, QStringLiteral(""));
                QVERIFY(!v.isNull());
            }
        }
        // Text ordering of legid: "0/888" before "0/999" before "1/0".
        QStringList order;
        for (const _FlightEntity &f : _FlightEntity::Query("where legid not like 'm%' order by legid"))
            order << f.legid;
        QCOMPARE(order, (QStringList{"0/0", "0/1", "0/888", "0/999", "1/0", "1/888", "1/999"}));
        // The 888 and 999 segments fail "< 10" once cast to numbers, which leaves 0/0 and 0/1.
        QCOMPARE(_FlightEntity::Query("where cast(segid as int) < 10 and legid like '0/%'").size(), 2);
        // With no clause, all eight rows come back, including the "m" leg.
        QCOMPARE(_FlightEntity::Query().size(), 8);
    }

    void updateFltInfoHash()
    {
        // Four rows in pk order: 0/0 of QV1234 on the 5th, 0/1, 0/0 of QV1234 on the 4th, and 0/0
        // of QV9999.
        QVERIFY(layer().save(row("0/0", "1")));
        QVERIFY(layer().save(row("0/1", "2")));
        FlightEntity otherDay = row("0/0", "1");
        otherDay.createDate = QStringLiteral("20240104");
        QVERIFY(layer().save(otherDay));
        QVERIFY(layer().save(row("0/0", "1", "9999")));

        // The flight is given in the prefixed form that row() stores in queryFltNbr, and the
        // number picks the leg. H1 lands on pks 1 and 3 only, and QV9999 and leg 0/1 are left
        // alone.
        QVERIFY(_FlightEntity::UpdateFltInfoHash("H1", "QV1234", 0));
        QStringList hashes;
        for (const _FlightEntity &f : _FlightEntity::Query("order by pk"))
            hashes << f.fltInfoHash;
        QCOMPARE(hashes, (QStringList{"H1", "", "H1", ""})); // every stored day of that flight, row 0/0 only

        QVERIFY(_FlightEntity::UpdateFltInfoHash("H2", "", 1)); // no flight: that row of every flight
        QCOMPARE(_FlightEntity::Query("where legid='0/1'").value(0).fltInfoHash, "H2");
        QVERIFY(_FlightEntity::UpdateFltInfoHash("H3", "no such", 0)); // nothing to change is still a success
        // An apostrophe in the flight number cannot reach beyond its literal.
        QVERIFY(_FlightEntity::UpdateFltInfoHash("H4", "x' or '1'='1", 0));
        // No row took H4, so the whole quoted text was matched as one flight number.
        QCOMPARE(_FlightEntity::Query("where flt_info_hash='H4'").size(), 0);
    }

    // Nothing has been saved in this test, so there is no table, and the update reports failure
    // instead of a success that changed nothing.
    void updateFltInfoHashWithoutTableFails() { QVERIFY(!_FlightEntity::UpdateFltInfoHash("H", "QV1234", 0)); }

    // Status texts are matched case-sensitively. A known prefix such as "CI:" wins over the
    // "L"/"E" minute suffixes, and anything unmatched gives an empty text.
    void statusString_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QString() << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("unopen") << "UNOPEN"
                                << "航班还未初始化,值机未开放";
        QTest::newRow("open") << "OPEN"
                              << "值机开放";
        QTest::newRow("check-in closed") << "CI:10:35"
                                         << "值机关闭:10:35";
        QTest::newRow("load closed") << "CL:10:40"
                                     << "配载关闭:10:40";
        QTest::newRow("fully closed") << "CC:10:45"
                                      << "完全关闭:10:45";
        QTest::newRow("late") << "15L"
                              << "航班延误15分钟";
        QTest::newRow("early") << "5E"
                               << "航班提前5分钟";
        // "CI:OPEL" also ends in "L", but its prefix is checked first, so it reads as check-in
        // closed.
        QTest::newRow("prefix decides before suffix") << "CI:OPEL"
                                                      << "值机关闭:OPEL";
        // "OPEN" must be the whole status: "OPENX" matches no rule.
        QTest::newRow("begins with OPEN only") << "OPENX"
                                               << "";
        QTest::newRow("lower case") << "open"
                                    << "";
    }
    void statusString()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        // The writable entity and the read record must give the same text for each status.
        FlightStatusEntity w;
        w.status = status;
        _FlightStatusEntity r;
        r.status = status;
        QCOMPARE(w.GetStatusString(), text);
        QCOMPARE(r.GetStatusString(), text);
        // Even a null status gives an empty, non-null text.
        QVERIFY(!r.GetStatusString().isNull());
    }

    void statusQueryIsLiteralList()
    {
        FlightStatusEntity s;
        s.status = QStringLiteral("OPEN");
        s.goldCount = QStringLiteral("3");
        s.upgradePrice = QStringLiteral("800");
        // Status values are stored as text, so "3" and "800" come back exactly as written.
        QVERIFY(layer().save(s));
        const QList<_FlightStatusEntity> rows = _FlightStatusEntity::Query();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).GetStatusString(), "值机开放");
        QCOMPARE(rows.at(0).goldCount, "3");
        QCOMPARE(rows.at(0).upgradePrice, "800");
        // A field never set reads back as an empty string.
        QCOMPARE(rows.at(0).flightId, QStringLiteral(""));
    }
};

QTEST_GUILESS_MAIN(TestRecordsFlight)
#include "tst_records_flight.moc"
