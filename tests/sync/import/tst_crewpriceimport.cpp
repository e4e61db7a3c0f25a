/*
 * Tests DataManager's seat-upgrade price and crew imports, each test function on a fresh store
 * from ImportFixture. prices() and crew() build replies in the service's shape. Each test saves
 * through DataManager and reads the store back over a separate connection. The failure cases
 * snapshot the whole store with ImportFixture::dump() before the bad reply and compare it
 * afterwards, so any write, including a delete, fails them. Warnings collect inside the
 * DataManager until takeWarnings() hands them over.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

// Seat-upgrade prices and crew: the price request, replacing per flight/leg and day, and the alert
// warning when the service has no prices.
class TestCrewPriceImport : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

    // Two legs, two cabin pairs each, three prices per pair: twelve rows.
    static QString prices(const QString &resCode = QStringLiteral("10000"))
    {
        // Two legs times two cabin pairs times three prices gives twelve rows. The default resCode
        // is the one these tests expect the import to accept; noPricesWarnsTheCaller passes
        // "20001" to take the no-prices path instead.
        QJsonArray legs;
        for (const auto &[dep, arr] : {std::pair{"PEK", "SHA"}, std::pair{"SHA", "CAN"}}) {
            QJsonArray cabins;
            for (const auto &[src, des] : {std::pair{"Y", "J"}, std::pair{"Y", "F"}}) {
                QJsonArray list;
                // Amounts are g * 500 as text ("500", "1000", "1500") and groupId is g, so the
                // first stored row for a flight has amount 500 and group 1.
                for (int g = 1; g <= 3; ++g)
                    list.append(QJsonObject{{"amount", QString::number(g * 500)}, {"currency", "CNY"},
                                            {"groupId", QString::number(g)}});
                cabins.append(QJsonObject{{"srcCabin", src}, {"desCabin", des}, {"priceInfos", list}});
            }
            legs.append(QJsonObject{{"depApt", dep}, {"arrApt", arr}, {"cabinInfos", cabins}});
        }
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{"resCode", resCode}, {"flightSegICabinArray", legs}}).toJson());
    }
    // Every member gets the same post, and crewId is "C" plus the name, so crew_entity rows can be
    // checked against the name alone.
    static QString crew(const QStringList &names)
    {
        QJsonArray a;
        for (const QString &n : names)
            a.append(QJsonObject{{"stewardName", n}, {"post", "CF"}, {"postCh", "乘务长"}, {"crewId", "C" + n}});
        return QString::fromUtf8(QJsonDocument(a).toJson());
    }

private Q_SLOTS:
    // Each test function gets a new temporary home and store, so counts always start from an empty
    // store.
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    // Each leg of each flight becomes one request object with depApt, arrApt and empty tailNo and
    // extendValue. Two flights with two legs each give four objects. A leg without DepApt is kept
    // with depApt "" rather than dropped. A flight without Legs and a null input both give "[]".
    void priceRequestOneObjectPerLeg()
    {
        DataManager dm;
        const QString flights = QStringLiteral(
            R"([{"FltNbr":"QV1","Legs":[{"DepApt":"PEK","ArrApt":"SHA"},{"DepApt":"SHA","ArrApt":"CAN"}]},
                {"FltNbr":"QV2","Legs":[{"DepApt":"CAN","ArrApt":"SZX"},{"ArrApt":"PEK"}]}])");
        const QJsonArray request = QJsonDocument::fromJson(dm.GetAirlinesByFlightData(flights).toUtf8()).array();
        QCOMPARE(request.size(), 4);
        QCOMPARE(request.at(0).toObject(), (QJsonObject{{"depApt", "PEK"}, {"arrApt", "SHA"}, {"tailNo", ""},
                                                        {"extendValue", ""}}));
        QCOMPARE(request.at(3).toObject().value("depApt").toString(), QStringLiteral(""));
        // No space anywhere shows the request is written in compact JSON.
        QVERIFY(!dm.GetAirlinesByFlightData(flights).contains(u' '));
        QCOMPARE(dm.GetAirlinesByFlightData(QStringLiteral("[{\"FltNbr\":\"QV1\"}]")), QStringLiteral("[]"));
        QCOMPARE(dm.GetAirlinesByFlightData(QString()), QStringLiteral("[]"));
    }

    // QV5102 is saved once and QV5101 twice on the same day. The second QV5101 save replaces the
    // first, leaving 12 rows for QV5101 and 24 in all. flt_date keeps the date text passed in,
    // while create_date is the fixed clock's day key, 20240501.
    void pricesReplacedPerFlightAndDay()
    {
        DataManager dm;
        QVERIFY(dm.SaveSeatUpGradePrice(prices(), "QV5102", "2024-05-01"));
        QVERIFY(dm.SaveSeatUpGradePrice(prices(), "QV5101", "2024-05-01"));
        QVERIFY(dm.SaveSeatUpGradePrice(prices(), "QV5101", "2024-05-01"));
        QCOMPARE(ImportFixture::count("seat_up_grade_price", "where flight_id='QV5101'"), 12);
        QCOMPARE(ImportFixture::count("seat_up_grade_price"), 24);
        QCOMPARE(ImportFixture::rows("seat_up_grade_price", {"dep_airport", "arr_airport", "org_cabin", "des_cabin",
                                                             "amount", "currency", "group_id", "flt_date",
                                                             "create_date"},
                                     "where flight_id='QV5101' order by pk")
                     .first(),
                 (QStringList{"PEK", "SHA", "Y", "J", "500", "CNY", "1", "2024-05-01", "20240501"}));
        // A successful save leaves no warning behind.
        QCOMPARE(dm.takeWarnings(), SyncWarnings{});
    }

    // The import returns the warning to its caller (the screen shows it) and shows nothing itself.
    // Each field from its own level of the reply; a key missing there stores NULL, a number its text.
    void priceFieldsFromLegCabinAndPrice()
    {
        DataManager dm;
        const QString reply = QStringLiteral(
            R"({"resCode":"10000","flightSegICabinArray":[{"depApt":"PEK","cabinInfos":[{"desCabin":"F",
                "priceInfos":[{"amount":1250.5,"groupId":"2"}]}]}]})");
        // The reply lacks arrApt, srcCabin and currency, and gives amount as a JSON number, which
        // is stored as the text "1250.5".
        QVERIFY(dm.SaveSeatUpGradePrice(reply, "QV5101", "2024-05-01"));
        QCOMPARE(ImportFixture::rows("seat_up_grade_price", {"flight_id", "dep_airport", "des_cabin", "amount",
                                                             "group_id"}),
                 (QList<QStringList>{{"QV5101", "PEK", "F", "1250.5", "2"}}));
        // Missing keys must be SQL NULL, which rows() alone cannot show, because it reads NULL as
        // "".
        for (const char *column : {"arr_airport", "org_cabin", "currency"})
            QVERIFY2(ImportFixture::isNull("seat_up_grade_price", column), column);
    }

    // The first save stores 12 rows. A reply with another resCode then returns false, deletes that
    // flight's rows for the day and queues exactly one warning with title, message and button
    // texts.
    void noPricesWarnsTheCaller()
    {
        DataManager dm;
        dm.SaveSeatUpGradePrice(prices(), "QV5101", "2024-05-01");
        QVERIFY(!dm.SaveSeatUpGradePrice(prices(QStringLiteral("20001")), "QV5101", "2024-05-01"));
        // Unlike the unusable replies below, this one removes the earlier prices.
        QCOMPARE(ImportFixture::count("seat_up_grade_price"), 0);
        QCOMPARE(dm.takeWarnings(), (SyncWarnings{{QStringLiteral("提示"),
                                                   QStringLiteral("升舱价格不存在！\n请反馈给营销委维护信息"),
                                                   QStringLiteral("确定")}}));
        // A second take returns nothing, so a warning is handed out only once.
        QCOMPARE(dm.takeWarnings(), SyncWarnings{}); // taken once
    }

    // All three replies return false and keep the stored prices. Only a null reply raises no
    // alert; server-error text and truncated JSON each add one warning.
    void unusablePriceRepliesKeepPrices_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("alert");
        QTest::newRow("nil") << QString() << false;
        QTest::newRow("server error") << QStringLiteral("ERR:SimulatedFailure") << true;
        QTest::newRow("malformed") << QStringLiteral("{\"resCode\":\"10000\",") << true;
    }
    void unusablePriceRepliesKeepPrices()
    {
        QFETCH(QString, reply);
        QFETCH(bool, alert);
        DataManager dm;
        dm.SaveSeatUpGradePrice(prices(), "QV5101", "2024-05-01");
        // The whole store is snapshotted, so a stray delete or insert in any table is caught.
        const QString before = ImportFixture::dump();
        QVERIFY(!dm.SaveSeatUpGradePrice(reply, "QV5101", "2024-05-01"));
        QCOMPARE(ImportFixture::dump(), before);
        QCOMPARE(dm.takeWarnings().size(), alert ? 1 : 0);
    }

    // The third save for PEK-SHA replaces both earlier names on that leg, while the SHA-CAN row
    // stays. Ordered by pk, the SHA-CAN row comes first because the replacement row was inserted
    // last. mobile_tel is never in the reply and stays NULL.
    void crewReplacedPerLeg()
    {
        DataManager dm;
        QVERIFY(dm.SaveCrewGroup(crew({"王芳", "李静"}), "QV5101", "2024-05-01", "PEK", "SHA"));
        QVERIFY(dm.SaveCrewGroup(crew({"赵雪"}), "QV5101", "2024-05-01", "SHA", "CAN"));
        QVERIFY(dm.SaveCrewGroup(crew({"陈晨"}), "QV5101", "2024-05-01", "PEK", "SHA"));
        QCOMPARE(ImportFixture::rows("crew_entity", {"steward_name", "dep_airport", "post_ch", "crew_id", "flt_date",
                                                     "create_date"},
                                     "order by pk"),
                 (QList<QStringList>{{"赵雪", "SHA", "乘务长", "C赵雪", "2024-05-01", "20240501"},
                                     {"陈晨", "PEK", "乘务长", "C陈晨", "2024-05-01", "20240501"}}));
        QVERIFY(ImportFixture::isNull("crew_entity", "mobile_tel"));
    }

    // Unlike the price import, only a null reply returns false here. Empty, "[]", error text,
    // truncated JSON and a bare object all return true, yet every case leaves the store exactly as
    // it was.
    void unusableCrewRepliesKeepCrew_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("result");
        QTest::newRow("nil") << QString() << false;
        QTest::newRow("empty") << QStringLiteral("") << true;
        QTest::newRow("no data") << QStringLiteral("[]") << true;
        QTest::newRow("server error") << QStringLiteral("ERR:NoCrew") << true;
        QTest::newRow("malformed") << QStringLiteral("[{\"stewardName\":") << true;
        QTest::newRow("object") << QStringLiteral("{\"stewardName\":\"x\"}") << true;
    }
    void unusableCrewRepliesKeepCrew()
    {
        QFETCH(QString, reply);
        QFETCH(bool, result);
        DataManager dm;
        dm.SaveCrewGroup(crew({"王芳"}), "QV5101", "2024-05-01", "PEK", "SHA");
        const QString before = ImportFixture::dump();
        QCOMPARE(dm.SaveCrewGroup(reply, "QV5101", "2024-05-01", "PEK", "SHA"), result);
        QCOMPARE(ImportFixture::dump(), before);
    }
};

QTEST_MAIN(TestCrewPriceImport)
#include "tst_crewpriceimport.moc"
