// Store queries on small hand-made stores: flight-number forms, the filters' conditions and search,
// quotes in search texts, cabin statistics and the "nil" answers of queries on empty stores.
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"
#include "store/records/AirSupplyItemEntity.h"
#include "store/records/AirportEntity.h"
#include "store/records/CabinStatistic.h"
#include "store/records/FlightEntity.h"
#include "store/records/FlightRecordEntity.h"
#include "store/records/MealEntity.h"
#include "store/records/PassengerEntity.h"
#include "store/records/SeatViewEntity.h"
#include "store/records/SupplyInvEntity.h"
#include "sync/DataManager.h"
#include "tests/support/TempStoreHome.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

// Every query in this file asks for this number; insert stores it as queryFltNbr for QK rows, and
// saveFlight stores it on every flight row, whatever qv and flightId it is given.
const QString F = QStringLiteral("QV5101");

// One passenger row as raw texts, in the order insert writes them; flags such as isInf, isDcp and
// hasPrefer stay texts like "Y", "N", "0" or "1", so the store receives them as text, not as
// numbers.
struct Pax {
    const char *day, *flightId, *name, *cnin, *ffType, *ffNo, *cls, *dep, *arr, *seat, *isInf, *isDcp, *hasPrefer;
};

void insert(const Pax &p)
{
    // The number asked for is the flight's own, or QV5101 for its QK twin.
    const QString query =
        QString::fromLatin1(p.flightId).startsWith(QLatin1String("QK")) ? F : QString::fromLatin1(p.flightId);
    // The order must match the column list below one for one; the last two values fill has_event
    // and has_complain with "0" for every row.
    const QStringList values = {p.day, p.flightId, query,  p.name,  p.cnin,  p.ffType,    p.ffNo, p.cls,
                                p.dep, p.arr,      p.seat, p.isInf, p.isDcp, p.hasPrefer, "0",    "0"};
    // Each value goes through Sql::quote before the values are joined, so names with apostrophes
    // such as O'NEIL/PAT reach the store as data.
    QStringList quoted;
    for (const QString &v : values)
        quoted << Sql::quote(v);
    // QVERIFY inside a helper only leaves the helper on failure; the calling test function keeps
    // running, but QtTest still records the failure.
    QVERIFY(PersistenceLayer::shared().executeSql(
        QStringLiteral("insert into passenger_entity (create_date, flight_id, queryFltNbr, Name, CNIN, FFType, FFNo, "
                       "Class, DepApt, ArrApt, SeatNbr, IsINF, IsDCP, has_prefer, has_event, has_complain) values (%1)")
            .arg(quoted.join(u','))));
}

void saveFlight(const char *qv, const char *flightId, const char *legid, const char *segid, const char *cabins)
{
    // Only the identifying fields vary per call; the route PEK to SHA and create date 20240501 are
    // the same for every row and match the passenger rows inserted by hand.
    FlightEntity row;
    row.qv = QString::fromLatin1(qv);
    row.flightId = QString::fromLatin1(flightId);
    row.legid = QString::fromLatin1(legid);
    row.segid = QString::fromLatin1(segid);
    row.queryFltNbr = F;
    row.departCode = QStringLiteral("PEK");
    row.arrivalCode = QStringLiteral("SHA");
    row.cabins = QString::fromLatin1(cabins);
    row.createDate = QStringLiteral("20240501");
    // The save result is not checked here, unlike the flights saved in
    // suggestionsContainTheTextLiterally.
    PersistenceLayer::shared().save(row);
}

// Keeps the order of the returned list, so a QCOMPARE against a names list also checks the order
// the query sorted by.
QStringList names(const QList<_PassengerEntity> &list)
{
    QStringList out;
    for (const _PassengerEntity &p : list)
        out << p.Name;
    return out;
}

} // namespace

class TestQueryEdges : public QObject
{
    Q_OBJECT

    TempStoreHome m_home;

private Q_SLOTS:
    // Each test function runs between m_home.start() and stop(), and emptyStoreAnswers depends on
    // finding no tables from earlier tests; a failed start fails the test function.
    void init() { QVERIFY(m_home.start()); }
    void cleanup() { m_home.stop(); }

    // The flight selection's suggestions contain the typed text as it stands: "_" and "%" are characters.
    void suggestionsContainTheTextLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("underscore is no wildcard") << "1_34" << QStringList{"1_34"};
        // A lone "_" matches only the id that holds that character, not every id of one character
        // or more.
        QTest::newRow("underscore alone") << "_" << QStringList{"1_34"};
        QTest::newRow("percent is no wildcard") << "5%0" << QStringList{"5%01"};
        QTest::newRow("percent alone") << "%" << QStringList{"5%01"};
        // The backslash is matched as itself as well.
        QTest::newRow("backslash") << "9\\" << QStringList{"9\\1"};
        // Typed lower case still finds the upper-case id, so case does not decide the match.
        QTest::newRow("lower case asks upper") << "x3" << QStringList{"1X34"};
        QTest::newRow("plain digits") << "510" << QStringList{"5101"};
        // Text with quotes and an always-true comparison finds no flight at all.
        QTest::newRow("quote") << "' or '1'='1" << QStringList{};
    }
    void suggestionsContainTheTextLiterally()
    {
        QFETCH(QString, typed);
        // The six rows differ only in flightId; qv, legid, segid, queryFltNbr and date are the
        // same, so only flightId can decide which suggestions come back.
        for (const char *id : {"1234", "1X34", "1_34", "5%01", "5101", "9\\1"}) {
            FlightEntity row;
            row.qv = QStringLiteral("QV");
            row.flightId = QString::fromLatin1(id);
            row.legid = QStringLiteral("m0/0");
            row.segid = QStringLiteral("1");
            row.queryFltNbr = QStringLiteral("M");
            row.createDate = QStringLiteral("20240501");
            QVERIFY(PersistenceLayer::shared().save(row));
        }
        DataManager dm;
        QStringList ids;
        for (const _FlightEntity &f : dm.GetFlightM1(typed, 1))
            ids << f.flightId;
        // Sorted so that only the set of ids is compared, not the order GetFlightM1 returns them
        // in.
        ids.sort();
        QTEST(ids, "found");
    }

    // Special handling in the statistics: an unaccompanied child, a stretcher, a wheelchair, each once,
    // a passenger with several of them once; "Y" is no unaccompanied mark.
    void specialHandlingCount()
    {
        // The rows are inserted with raw SQL rather than save, so the passenger table must exist
        // first.
        QVERIFY(PersistenceLayer::shared().executeSql(_PassengerEntity::CreateTableSql()));
        saveFlight("QV", "5101", "0/0", "1", "F/Y");
        // Columns are Name, IsUM, IsSTCR and WCH. UM, STCR, ALL and WCH carry special handling
        // (four rows); UM Y has only "Y" in IsUM, and PLAIN has nothing.
        const QList<QStringList> rows = {
            {"UM", "1", "", ""},   {"STCR", "", "1", ""}, {"ALL", "1", "1", "WCHR"},
            {"UM Y", "Y", "", ""}, {"PLAIN", "", "", ""}, {"WCH", "", "", "WCHS"},
        };
        for (const QStringList &r : rows) {
            QVERIFY(PersistenceLayer::shared().executeSql(
                QStringLiteral(
                    "insert into passenger_entity (create_date, flight_id, queryFltNbr, Name, Class, DepApt, "
                    "ArrApt, SeatNbr, IsUM, IsSTCR, WCH) values ('20240501', 'QV5101', 'QV5101', %1, 'Y', "
                    "'PEK', 'SHA', '10A', %2, %3, %4)")
                    .arg(Sql::quote(r.at(0)), Sql::quote(r.at(1)), Sql::quote(r.at(2)), Sql::quote(r.at(3)))));
        }
        DataManager dm;
        // A null search returns every row of the flight, all six here.
        const QList<_PassengerEntity> all = dm.GetPassnegerOfAll1(F, 1, QString());
        QStringList single;
        // isSingle is set only where IsUM is "1": UM and ALL, while "UM Y" stays out.
        for (const _PassengerEntity &p : all) {
            if (p.isSingle)
                single << p.Name;
        }
        single.sort();
        QCOMPARE(single, (QStringList{"ALL", "UM"}));
        const QList<CabinStatistic> cabins = dm.GetCabinList(dm.GetFlight1_queryOnly(F, 1, false), all);
        // Index 2 is economy, where all six class Y rows sit; index 3 is the total.
        QCOMPARE(cabins.at(2).PassengerCount, 6u);
        // ALL carries three marks but adds one, so the count is 1 + 1 + 1 + 1 = 4 rather than 6;
        // the total row repeats the same 4.
        QCOMPARE(cabins.at(2).specialCount, 4u);
        QCOMPARE(cabins.at(3).specialCount, 4u);
    }

    void emptyStoreAnswers()
    {
        DataManager dm;
        // With no tables at all, the counts come back as the text "0" under each key, not as
        // missing keys or as numbers.
        QCOMPARE(dm.GetPassnegerNumber(F, 1), (QVariantMap{{"G", "0"}, {"S", "0"}, {"C", "0"}, {"A", "0"}}));
        QCOMPARE(dm.GetPassnegerOfAll1(F, 1, QString()).size(), 0);
        // Each optional query answers nullopt, not an empty list, when nothing is stored.
        QVERIFY(!dm.GetSupplyList(F, 1).has_value());
        QVERIFY(!dm.GetAirSupply(F, 1, QStringLiteral("PEK-SHA")).has_value());
        QVERIFY(!dm.GetSeatView(F, 1).has_value());
        QVERIFY(!dm.GetMeal(F, 1).has_value());
        QVERIFY(!dm.GetAirportByCity(QStringLiteral("PEK")).has_value());
        QCOMPARE(dm.GetFlightRecord(QString()).size(), 0);
        // The read above leaves the store unchanged: the flight record table is still absent.
        QVERIFY(!PersistenceLayer::shared().tableExists(_FlightRecordEntity::TableName()));

        // Saving a record whose text holds an apostrophe must work before any table exists; the
        // search by "O'NEIL" then finds it, and the quote text finds nothing.
        dm.SaveFlightRecord(QStringLiteral("O'NEIL asked for water"), F);
        QCOMPARE(dm.GetFlightRecord(QStringLiteral("O'NEIL")).size(), 1);
        QCOMPARE(dm.GetFlightRecord(QStringLiteral("' or '1'='1")).size(), 0);
    }

    void flightNumberForms()
    {
        // Three forms of QV5101 (carrier and number split, carrier inside flightId with an empty
        // qv, and carrier QK) plus QV5102; all four carry queryFltNbr QV5101 through saveFlight.
        saveFlight("QV", "5101", "0/0", "1", "F/Y");
        saveFlight("", "QV5101", "1/0", "1", "F/Y");
        saveFlight("QK", "5101", "2/0", "1", "F/Y");
        saveFlight("QV", "5102", "0/0", "1", "F/Y");
        DataManager dm;
        // The lower-case query finds the three QV5101 forms, the QK one included, but not QV5102,
        // although that row also carries queryFltNbr QV5101.
        QCOMPARE(dm.GetFlight(QStringLiteral("qv5101"), 1).size(), 3);
        // A number followed by a quote and a comment marker matches nothing.
        QCOMPARE(dm.GetFlight(QStringLiteral("QV5101'--"), 1).size(), 0);
    }

    void filtersAndSearch()
    {
        QVERIFY(PersistenceLayer::shared().executeSql(_PassengerEntity::CreateTableSql()));
        // The last two rows differ from the first ones in flight number (QV5102) or in create_date
        // (20240502), so both must take part in the match. Seats with a leading space sort ahead
        // of "30A" and "31B".
        const QList<Pax> rows = {
            {"20240501", "QV5101", "ZHANG/WEI", "张伟", "G", "", "F", "PEK", "SHA", " 1A", "N", "0", "0"},
            // The same flight under the carrier QK; gold by its loyalty number.
            {"20240501", "QK5101", "LI/NA", "李娜", "", "P0012", "C", "PEK", "SHA", " 2C", "Y", "0", "0"},
            {"20240501", "QV5101", "O'NEIL/PAT", "", "", "", "W", "PEK", "SHA", "30A", "N", "1", "0"},
            {"20240501", "QV5101", "CHEN/MIN", "陈敏", "S", "", "Y", "PEK", "SHA", "31B", "N", "0", "1"},
            {"20240501", "QV5102", "ZHAO/LEI", "赵磊", "G", "", "Y", "PEK", "SHA", " 1A", "N", "1", "1"},
            {"20240502", "QV5101", "QIAN/LI", "钱立", "G", "", "Y", "PEK", "SHA", " 1A", "N", "1", "1"},
        };
        for (const Pax &p : rows)
            insert(p);
        DataManager dm;

        // ZHANG/WEI is gold by FFType G and LI/NA by FFNo, in seat order " 1A" before " 2C";
        // ZHAO/LEI and QIAN/LI are gold too but have another flight number or create_date.
        QCOMPARE(names(dm.GetPassnegerOfGold1(F, 1, QString())), (QStringList{"ZHANG/WEI", "LI/NA"}));
        // LI/NA is found through CNIN, since the Name LI/NA holds no "李".
        QCOMPARE(names(dm.GetPassnegerOfGold1(F, 1, QStringLiteral("李"))), QStringList{"LI/NA"});
        // A lower-case search matches the upper-case Name.
        QCOMPARE(names(dm.GetPassnegerOfGold1(F, 1, QStringLiteral("zhang"))), QStringList{"ZHANG/WEI"});
        // CHEN/MIN exists but is silver, so a search inside the gold filter returns nothing.
        QCOMPARE(names(dm.GetPassnegerOfGold1(F, 1, QStringLiteral("CHEN"))), QStringList());
        // DCP stored as the text "1" counts like the history flags.
        QCOMPARE(names(dm.GetPassnegerOfECIF1(F, 1, QString())), (QStringList{"O'NEIL/PAT", "CHEN/MIN"}));
        // W is a class of its own for this filter, although the statistics below count it as
        // economy.
        QCOMPARE(names(dm.GetPassnegerOfWCabin1(F, 1, QString())), QStringList{"O'NEIL/PAT"});
        QCOMPARE(names(dm.GetPassnegerOfAll1(F, 1, QStringLiteral("O'NEIL"))), QStringList{"O'NEIL/PAT"});
        // The four QV5101 rows of 20240501, the QK row stored with queryFltNbr QV5101 included.
        QCOMPARE(dm.GetPassnegerOfAll1(F, 1, QString()).size(), 4);
        // An empty string behaves like a null search.
        QCOMPARE(dm.GetPassnegerOfAll1(F, 1, QStringLiteral("")).size(), 4);
        // G is "1" although the gold filter returns two: only ZHANG/WEI has FFType G, so the FFNo
        // of LI/NA counts for the filter but not here. S is CHEN/MIN.
        QCOMPARE(dm.GetPassnegerNumber(F, 1), (QVariantMap{{"G", "1"}, {"S", "1"}, {"C", "0"}, {"A", "4"}}));

        using Filter = QList<_PassengerEntity> (DataManager::*)(const QString &, int, const QString &);
        // All eleven share one signature, so each one can be called through a member pointer with
        // the same three arguments.
        const QList<Filter> filters = {
            &DataManager::GetPassnegerOfAll1,       &DataManager::GetPassnegerOfGold1,
            &DataManager::GetPassnegerOfSilver1,    &DataManager::GetPassnegerOfTransit1,
            &DataManager::GetPassnegerOfWheelchair, &DataManager::GetPassnegerOfSpecial1,
            &DataManager::GetPassnegerOfBaby1,      &DataManager::GetPassnegerOfBirthday1,
            &DataManager::GetPassnegerOfECIF1,      &DataManager::GetPassnegerOfVIP1,
            &DataManager::GetPassnegerOfWCabin1,
        };
        // A quote with an always-true comparison, a LIKE wildcard with an always-true clause, and
        // a delete statement; none may match a row, either as a search or as the flight number.
        for (const QString &attack : {QStringLiteral("' or '1'='1"), QStringLiteral("%') or 1=1 --"),
                                      QStringLiteral("'; delete from passenger_entity; --")}) {
            for (const Filter f : filters)
                QCOMPARE((dm.*f)(F, 1, attack).size(), 0);
            QCOMPARE((dm.*filters.first())(attack, 1, QString()).size(), 0);
        }
        // Still four rows, so the delete text was taken as data and removed nothing.
        QCOMPARE(dm.GetPassnegerOfAll1(F, 1, QString()).size(), 4);

        // Statistics of the first leg (cabins F/Y): W counts as economy, an infant as a second head.
        saveFlight("QV", "5101", "0/0", "1", "F/Y");
        // The flight row is saved only just above; the filters before it found passengers without
        // any flight row.
        const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(F, 1, false);
        QCOMPARE(legs.size(), 1);
        const QList<_PassengerEntity> all = dm.GetPassnegerOfAll1(F, 1, QString());
        const QList<CabinStatistic> cabins = dm.GetCabinList(legs, all);
        // Four entries for a flight with cabins F/Y: F, J, economy and the total, J included
        // although the leg lists only F and Y.
        QCOMPARE(cabins.size(), 4);
        QCOMPARE(cabins.at(1).cabinType, QStringLiteral("J"));
        // LI/NA is one passenger in class C but counts as two heads because IsINF is "Y", so J
        // holds 2 with babyCount 1.
        QCOMPARE(cabins.at(1).PassengerCount, 2u);
        QCOMPARE(cabins.at(1).babyCount, 1u);
        QCOMPARE(cabins.at(2).PassengerCount, 2u);
        QCOMPARE(cabins.at(3).cabinType, QStringLiteral("总计"));
        // Total 5 = F 1 (ZHANG/WEI) + J 2 (LI/NA and the infant) + economy 2 (CHEN/MIN and
        // O'NEIL/PAT in W).
        QCOMPARE(cabins.at(3).PassengerCount, 5u);
        QCOMPARE(cabins.at(3).silverGoldCount, 2u);
        // Unlike GetCabinList, only the leg's own cabins F and Y plus the total appear, so the
        // total drops from 5 to 2.
        const QList<CabinStatistic> byLeg = dm.GetCurrCabinList(legs, all);
        QCOMPARE(byLeg.size(), 3);
        QCOMPARE(byLeg.at(0).cabinType + byLeg.at(1).cabinType + byLeg.at(2).cabinType, QStringLiteral("FY总计"));
        QCOMPARE(byLeg.at(2).PassengerCount, 2u); // W and C are in neither F nor Y
    }
};

// Runs the tests under a non-GUI application object.
QTEST_GUILESS_MAIN(TestQueryEdges)
#include "tst_queryedges.moc"
