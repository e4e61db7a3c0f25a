/*
 * Tests how DataManager turns a flight reply into flight_entity rows, and the later changes to
 * those rows. SaveFlight1 writes one row per segment, transfer, total or whole leg, replacing
 * earlier rows for the same flight and day. SaveFlightAoc updates the stored rows whose airports
 * match each entry. SaveSegLeg and SaveZZLeg add rows for a second flight letter, and
 * EmptyMFlights removes them again. Every test starts from an empty store with the clock at
 * 2024-05-01 10:00.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

#include "store/records/FlightEntity.h"

// The flight reply into flight_entity, and the operations system's update of the stored rows.
class TestFlightImport : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

    // One flight, two legs: the first with two segments plus transfer and totals, the second whole.
    static QString twoLegReply(const QString &fltNbr = QStringLiteral("QV5101"))
    {
        // This reply yields five rows: leg 0's two segments, its Transfer and its Total, then leg
        // 1 stored whole. AV mixes string and number entries to show that numbers are stored as
        // decimal text. The Transfer on the segmentless second leg produces no row.
        return QStringLiteral(R"([{"FltNbr":"%1","Legs":[
          {"Tail":"B-6543","EQT":"A321","DepApt":"PEK","ArrApt":"SHA","STD":"2024-05-01 08:00","STA":"2024-05-01 10:15",
           "ETD":"2024-05-01 08:10","ETA":"2024-05-01 10:20","AV":["4",8,"118"],"CNF":["8","12","165"],"CAP":["8","12","165"],
           "Cabins":["F","J","Y"],"Stand":"212","BDT":"07:20","CCT":"07:20","CIT":"05:30","CKIS":"CI","TS":0,"ARC":"",
           "Segments":[
             {"DepApt":"PEK","DepCity":"北京","ArrApt":"SHA","ArrCity":"上海","DomInter":"D","BWT":"385",
              "RES":["3","0","5"],"CKI":["3","0","5"],"Bag":"12","WCR":"1","p":{"U":"0"}},
             {"DepApt":"PEK","DepCity":"北京","ArrApt":"CAN","ArrCity":"广州","DomInter":"D","p":{"X":"1"}}],
           "Transfer":{"DepApt":"PEK","ArrApt":"SHA","RES":["0","0","1"]},
           "Total":{"DepApt":"PEK","ArrApt":"SHA","RES":["4","0","6"],"p":{"U":"9"}}},
          {"Tail":"B-6543","EQT":"A321","DepApt":"SHA","ArrApt":"CAN","DepCity":"上海","ArrCity":"广州","DomInter":"D",
           "STD":"2024-05-01 11:20","STA":"2024-05-01 13:40","Transfer":{"DepApt":"X"}}
        ]}])")
            .arg(fltNbr);
    }

    // Ordering by pk gives insertion order, the order the import wrote the rows.
    static QList<QStringList> flightRows(const QStringList &columns)
    {
        return ImportFixture::rows(QStringLiteral("flight_entity"), columns, QStringLiteral("order by pk"));
    }

private Q_SLOTS:
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    // legid is "leg/segment", with 888 and 999 for Transfer and Total, and a whole leg is "1/0"
    // with segid 1. "QV5101" splits into qv "QV" and flight_id "5101". legfrom and legto hold the
    // leg's airports, and depart_code and arrival_code hold the segment's, so row 0/1 reads
    // PEK-CAN inside leg PEK-SHA. meta takes p.U, or "N/A" for Transfer and a whole leg.
    void rowsInLegAndSegmentOrder()
    {
        DataManager dm;
        QVERIFY(dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101")));
        QCOMPARE(flightRows({"legid", "segid", "qv", "flight_id", "query_flt_nbr", "create_date", "depart_code",
                             "arrival_code", "legfrom", "legto", "meta"}),
                 (QList<QStringList>{
                     {"0/0", "1", "QV", "5101", "QV5101", "20240501", "PEK", "SHA", "PEK", "SHA", "0"},
                     {"0/1", "2", "QV", "5101", "QV5101", "20240501", "PEK", "CAN", "PEK", "SHA", ""},
                     {"0/888", "888", "QV", "5101", "QV5101", "20240501", "PEK", "SHA", "PEK", "SHA", "N/A"},
                     {"0/999", "999", "QV", "5101", "QV5101", "20240501", "PEK", "SHA", "PEK", "SHA", "9"},
                     {"1/0", "1", "QV", "5101", "QV5101", "20240501", "SHA", "CAN", "SHA", "CAN", "N/A"},
                 }));
        // Figures joined in reply order, numbers as decimal text; times copied to both columns.
        QCOMPARE(flightRows({"av", "cabins", "res", "wch", "ts", "std", "plan_start_time", "etd", "expect_start_time",
                             "sta", "depart_place", "int_or_dom"})
                     .first(),
                 (QStringList{"4/8/118", "F/J/Y", "3/0/5", "1", "0", "2024-05-01 08:00", "2024-05-01 08:00",
                              "2024-05-01 08:10", "2024-05-01 08:10", "2024-05-01 10:15", "北京", "D"}));
        // "p" without "U" leaves meta NULL; columns the import never writes stay NULL.
        QVERIFY(ImportFixture::isNull("flight_entity", "meta", "where legid='0/1'"));
        // delay_reason is only written by SaveFlightAoc, and j by no import shown here.
        QVERIFY(ImportFixture::isNull("flight_entity", "delay_reason", "where legid='0/0'"));
        QVERIFY(ImportFixture::isNull("flight_entity", "j", "where legid='0/0'"));
        // A leg stored whole has empty (not NULL) segment figures and its own airports.
        QCOMPARE(flightRows({"res", "bwt", "depart_place", "arrival_place"}).last(),
                 (QStringList{"", "", "上海", "广州"}));
        // rows() reads NULL as "", so isNull confirms the empty segment figures really are "".
        // This holds for 0/1 too, whose segment has no RES.
        QVERIFY(!ImportFixture::isNull("flight_entity", "res", "where legid='1/0'"));
        QVERIFY(!ImportFixture::isNull("flight_entity", "res", "where legid='0/1'"));
    }

    // With an empty Segments list the leg becomes one row, 0/0 with segid 1. Its Transfer and
    // Total give no rows, and the non-object 7 in Legs is skipped.
    void emptySegmentListStoresTheLegWhole()
    {
        DataManager dm;
        dm.SaveFlight1(QStringLiteral(R"([{"FltNbr":"QV5101","Legs":[{"DepApt":"PEK","ArrApt":"SHA","Segments":[],
                                           "Transfer":{"DepApt":"PEK"},"Total":{"DepApt":"PEK"}}, 7]}])"),
                       QStringLiteral("QV5101"));
        QCOMPARE(flightRows({"legid", "segid", "meta"}), (QList<QStringList>{{"0/0", "1", "N/A"}}));
    }

    // The clock moves one day forward for one save, so those five rows go under 20240502 and
    // survive. The bare "5101" and lower-case "qv5101" saves still replace the 20240501 rows.
    // Matching goes by flight_id from the reply and by day, not by the query text. query_flt_nbr
    // keeps whatever was last asked for, as given.
    void secondImportReplacesOnlyThatFlightAndDay()
    {
        DataManager dm;
        dm.SaveFlight1(twoLegReply(QStringLiteral("QV5102")), QStringLiteral("QV5102"));
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        m_fx.clock().advance(86400);
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101")); // next day: kept beside
        m_fx.clock().advance(-86400);
        // Asked for without the carrier, the same flight is found and replaced.
        dm.SaveFlight1(twoLegReply(), QStringLiteral("5101"));
        dm.SaveFlight1(twoLegReply(), QStringLiteral("qv5101"));
        QCOMPARE(ImportFixture::count("flight_entity", "where create_date='20240501' and flight_id='5101'"), 5);
        QCOMPARE(ImportFixture::count("flight_entity", "where create_date='20240502' and flight_id='5101'"), 5);
        QCOMPARE(ImportFixture::count("flight_entity", "where flight_id='5102'"), 5);
        QCOMPARE(ImportFixture::count("flight_entity", "where query_flt_nbr='qv5101'"), 5);
    }

    // In the where text each apostrophe is doubled, as SQL literals require; the literal equals
    // the number without its "QV". Saving twice still leaves five rows and leaves QV5102
    // untouched, so the quotes reach neither the delete nor the insert as SQL.
    void apostrophesInNumbersAreJustText()
    {
        DataManager dm;
        const QString odd = QStringLiteral("QV'1 OR '1'='1");
        dm.SaveFlight1(twoLegReply(QStringLiteral("QV5102")), QStringLiteral("QV5102"));
        dm.SaveFlight1(twoLegReply(odd), odd);
        dm.SaveFlight1(twoLegReply(odd), odd);
        QCOMPARE(ImportFixture::count("flight_entity", "where query_flt_nbr='QV5102'"), 5);
        QCOMPARE(ImportFixture::count("flight_entity", "where flight_id='''1 OR ''1''=''1'"), 5);
    }

    void unusableRepliesKeepStoredRows_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("nil") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("no data") << QStringLiteral("[]");
        QTest::newRow("server error") << QStringLiteral("ERR:SimulatedFailure");
        QTest::newRow("malformed") << QStringLiteral("[{\"FltNbr\":\"QV5101\",\"Legs\":[");
        QTest::newRow("object") << QStringLiteral("{\"FltNbr\":\"QV5101\"}");
    }
    // Each unusable reply still returns true, but the store must be unchanged.
    void unusableRepliesKeepStoredRows()
    {
        QFETCH(QString, reply);
        DataManager dm;
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        const QString before = ImportFixture::dump();
        QVERIFY(dm.SaveFlight1(reply, QStringLiteral("QV5101")));
        QCOMPARE(ImportFixture::dump(), before);
    }

    // Unlike an unusable reply, a parsed reply with no usable leg deletes the flight's rows. Its
    // first flight has an empty Legs list, and its second has no FltNbr, so nothing replaces them.
    void replyWithoutUsableLegsEmptiesTheFlight()
    {
        DataManager dm;
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        QVERIFY(dm.SaveFlight1(QStringLiteral(R"([{"FltNbr":"QV5101","Legs":[]}, {"Legs":[{"DepApt":"PEK"}]}])"),
                               QStringLiteral("QV5101")));
        QCOMPARE(ImportFixture::count("flight_entity"), 0);
    }

    // A first import with no Legs still creates flight_entity, so later counts and selects find
    // the table.
    void firstImportOfEmptyFlightCreatesAnEmptyTable()
    {
        DataManager dm;
        dm.SaveFlight1(QStringLiteral(R"([{"FltNbr":"QV5101"}])"), QStringLiteral("QV5101"));
        QVERIFY(PersistenceLayer::shared().tableExists(QStringLiteral("flight_entity")));
        QCOMPARE(ImportFixture::count("flight_entity"), 0);
    }

    // A seg row takes meta from its p.U, while a leg row gets "N/A", and AV is joined as "1/2" in
    // both. EmptyMFlights removes both suggestion rows and leaves the five imported rows.
    void suggestionRows()
    {
        DataManager dm;
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        const QVariantMap leg{{"DepApt", "PEK"}, {"ArrApt", "SHA"}, {"AV", QVariantList{"1", "2"}}};
        const QVariantMap seg{{"DepApt", "PEK"}, {"ArrApt", "SHA"}, {"p", QVariantMap{{"U", "1"}}}};
        QVERIFY(dm.SaveSegLeg(QStringLiteral("M"), QStringLiteral("QV5103"), seg, leg, QStringLiteral("m0/0"), 1));
        QVERIFY(dm.SaveZZLeg(QStringLiteral("M"), QStringLiteral("QV5104"), leg, QStringLiteral("m0/0")));
        QCOMPARE(ImportFixture::rows("flight_entity", {"flight_id", "av", "meta"}, "where legid like 'm%' order by pk"),
                 (QList<QStringList>{{"5103", "1/2", "1"}, {"5104", "1/2", "N/A"}}));
        QVERIFY(dm.EmptyMFlights());
        QCOMPARE(ImportFixture::count("flight_entity", "where legid like 'm%'"), 0);
        QCOMPARE(ImportFixture::count("flight_entity"), 5);
    }

    // The number is given without the carrier. The PEK-SHA entry updates every row whose depart
    // and arrival codes are PEK-SHA: 0/0, 0/888 and 0/999, but not 0/1, which is PEK-CAN.
    // Apostrophes in pDesc are stored as spaces. Keys missing from an entry read as "" here.
    void operationsUpdate()
    {
        DataManager dm;
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        const QString aoc = QStringLiteral(R"({"messageStatus":"1","dataList":[
            {"pDesc":"流量控制 \u0027ATC\u0027","realDeptTime":"2024-05-01 08:30","deptGate":"C12","deptAirport":"PEK","arrAirport":"SHA"},
            {"pDesc":"x","deptAirport":"SHA","arrAirport":"CAN","arrGate":"A5"}]})");
        QVERIFY(dm.SaveFlightAoc(aoc, QStringLiteral("5101")));
        QCOMPARE(flightRows({"legid", "delay_reason", "rtd", "dept_gate", "arr_gate"}),
                 (QList<QStringList>{{"0/0", "流量控制  ATC ", "2024-05-01 08:30", "C12", ""},
                                     {"0/1", "", "", "", ""},
                                     {"0/888", "流量控制  ATC ", "2024-05-01 08:30", "C12", ""},
                                     {"0/999", "流量控制  ATC ", "2024-05-01 08:30", "C12", ""},
                                     {"1/0", "x", "", "", "A5"}}));
        // rows() cannot tell NULL from "", so isNull shows 0/1 was never touched.
        QVERIFY(ImportFixture::isNull("flight_entity", "delay_reason", "where legid='0/1'"));
    }

    // pDesc, realDeptTime, realArrTime, estArrTime, deptGate and arrGate fill delay_reason, rtd,
    // rta, eta, dept_gate and arr_gate. The carrier-prefixed number works too.
    void operationsEntryFillsEachColumnFromItsKey()
    {
        DataManager dm;
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        const QString aoc = QStringLiteral(R"({"messageStatus":"1","dataList":[{"deptAirport":"SHA","arrAirport":"CAN",
            "pDesc":"d","realDeptTime":"11:30","realArrTime":"13:50","estArrTime":"13:45","deptGate":"G1","arrGate":"G2"}]})");
        QVERIFY(dm.SaveFlightAoc(aoc, QStringLiteral("QV5101")));
        QCOMPARE(flightRows({"legid", "delay_reason", "rtd", "rta", "eta", "dept_gate", "arr_gate"}).last(),
                 (QStringList{"1/0", "d", "11:30", "13:50", "13:45", "G1", "G2"}));
    }

    // A messageStatus other than "1", or none at all, counts as invalid like null, error or
    // truncated text. Unlike SaveFlight1, SaveFlightAoc returns false for all of them.
    void operationsReplyNotValidChangesNothing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("status 0") << QStringLiteral(R"({"messageStatus":"0","dataList":[{"pDesc":"x","deptAirport":"PEK","arrAirport":"SHA"}]})");
        QTest::newRow("no status") << QStringLiteral(R"({"dataList":[{"pDesc":"x","deptAirport":"PEK","arrAirport":"SHA"}]})");
        QTest::newRow("nil") << QString();
        QTest::newRow("server error") << QStringLiteral("ERR:x");
        QTest::newRow("malformed") << QStringLiteral("{\"messageStatus\":\"1\"");
    }
    void operationsReplyNotValidChangesNothing()
    {
        QFETCH(QString, reply);
        DataManager dm;
        dm.SaveFlight1(twoLegReply(), QStringLiteral("QV5101"));
        const QString before = ImportFixture::dump();
        QVERIFY(!dm.SaveFlightAoc(reply, QStringLiteral("QV5101")));
        QCOMPARE(ImportFixture::dump(), before);
    }

    // The number is "QV" plus TestFlightSuffix, and IsTestFlight must accept it. Joining qv and
    // flight_id rebuilds the full number, so all five rows are counted whichever way the number
    // was split.
    void bundledTestFlightIsAFlightReply()
    {
        QFile f(QStringLiteral(":/TestFlight.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        DataManager dm;
        const QString number = QStringLiteral("QV") + DataManager::TestFlightSuffix();
        QVERIFY(DataManager::IsTestFlight(number));
        dm.SaveFlight1(QString::fromUtf8(f.readAll()), number);
        QCOMPARE(ImportFixture::rows("flight_entity", {"legid", "segid"}, "where cast(segid as int)=1 order by legid"),
                 (QList<QStringList>{{"0/0", "1"}, {"1/0", "1"}}));
        QCOMPARE(ImportFixture::count("flight_entity", "where qv||flight_id='" + number + "'"), 5);
    }
};

QTEST_GUILESS_MAIN(TestFlightImport)
#include "tst_flightimport.moc"
