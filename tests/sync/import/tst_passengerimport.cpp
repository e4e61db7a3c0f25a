/*
 * Feeds JSON passenger manifests to DataManager::SavePassenger1 and checks three results: the
 * passenger_entity rows, the "maxBN" user default and the log text. ImportFixture's setUp and
 * tearDown run around every test. Its clock makes create_date read 20240501 until advance moves it
 * on a day, and its rows, count and dump helpers read the database back. The helpers build each
 * reply in layers: a one-element array holding the flight, then its passengers, then their
 * segments. Across these tests a new log line comes out ahead of the lines already there, so the
 * newest download is read first.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

#include "platform/PlistIO.h"

#include <QJsonArray>
#include <QJsonDocument>

// The passenger manifest into passenger_entity: one row per passenger and segment, value rules,
// "maxBN", and what an unusable manifest leaves behind.
class TestPassengerImport : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

    // Builds one passenger with fixed name, Chinese name and "WithECIF" values; any key in extra
    // is inserted last and so overrides a default of the same name.
    static QJsonObject passenger(const QString &id, const QString &bn, const QJsonArray &segments,
                                 const QJsonObject &extra = {})
    {
        QJsonObject p{{"Name", "WANG/WEI"}, {"ID", id}, {"BnNbr", bn}, {"CNIN", "王伟"}, {"WithECIF", "N"},
                      {"Segments", segments}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
    // Every segment shares the same cities, class "Y" and BDS "B", so a test tells segments apart
    // only by airports and seat.
    static QJsonObject segment(const char *dep, const char *arr, const char *seat)
    {
        return QJsonObject{{"DepApt", dep}, {"ArrApt", arr}, {"DepCity", "北京"}, {"ArrCity", "上海"},
                           {"SeatNbr", seat}, {"Class", "Y"}, {"BDS", "B"}};
    }
    // Serialises compactly to a one-element array holding the flight object; the date "2024-05-01"
    // matches the fixture clock's day, which the stored flight_date and the "maxBN" day key depend
    // on.
    static QString manifest(const QJsonArray &paxes, const QString &fltNbr = QStringLiteral("QV5101"))
    {
        const QJsonArray root{QJsonObject{{"FltNbr", fltNbr}, {"FltDate", "2024-05-01"}, {"Paxes", paxes}}};
        return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
    }
    // Gives passengers the IDs P0, P1, … in list order, each with one PEK–SHA segment, so only the
    // boarding numbers vary.
    static QString simple(const QStringList &boardingNumbers, const QString &fltNbr = QStringLiteral("QV5101"))
    {
        QJsonArray paxes;
        int i = 0;
        for (const QString &bn : boardingNumbers)
            paxes.append(passenger(QStringLiteral("P%1").arg(i++), bn, {segment("PEK", "SHA", "12A")}));
        return manifest(paxes, fltNbr);
    }
    // Reads "maxBN" as a map from day (yyyyMMdd) to a map from flight number to a boarding number
    // kept as text.
    static QVariantMap maxBN() { return UserDefaults::standardUserDefaults().objectForKey("maxBN").toMap(); }

private Q_SLOTS:
    // Each test starts from the fixture's fresh database, user defaults and clock, so no test sees
    // rows or "maxBN" entries left by another.
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    void onePassengerThreeSegments()
    {
        DataManager dm;
        // The first seat has a leading blank, so the test also shows that seat numbers are stored
        // without trimming.
        const QJsonArray segs{segment("PEK", "SHA", " 1A"), segment("SHA", "CAN", "2C"), segment("CAN", "SZX", "3D")};
        // The query number "5101" differs from the reply's "QV5101": it lands in queryFltNbr,
        // while flight_id comes from the reply.
        QVERIFY(dm.SavePassenger1(manifest({passenger("P1", "BN007", segs)}, "QV5101"), "5101", 1));
        // One row per segment, and BDS gets "/" plus the segment's position, so the three rows
        // read B/0, B/1 and B/2.
        QCOMPARE(ImportFixture::rows("passenger_entity",
                                     {"create_date", "flight_id", "queryFltNbr", "flight_date", "Name", "Code", "ID",
                                      "DepApt", "ArrApt", "SeatNbr", "BDS"},
                                     "order by pk"),
                 (QList<QStringList>{
                     {"20240501", "QV5101", "5101", "2024-05-01", "WANG/WEI", "P1", "P1", "PEK", "SHA", " 1A", "B/0"},
                     {"20240501", "QV5101", "5101", "2024-05-01", "WANG/WEI", "P1", "P1", "SHA", "CAN", "2C", "B/1"},
                     {"20240501", "QV5101", "5101", "2024-05-01", "WANG/WEI", "P1", "P1", "CAN", "SZX", "3D", "B/2"}}));
        // The count in the log is passengers (1), not rows (3).
        QCOMPARE(dm.logMessage(), QStringLiteral("[旅客]资料[1]条下载成功.\n"));
    }

    // How each reply value lands in its column.
    void valueRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: key left out
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        // A missing key stores an empty text and a JSON null stores "<null>", so the two cases
        // stay apart in the column.
        QTest::newRow("missing text") << "Remark" << QJsonValue(QJsonValue::Undefined) << "Remark" << "";
        QTest::newRow("null text") << "Remark" << QJsonValue(QJsonValue::Null) << "Remark" << "<null>";
        QTest::newRow("text kept with blanks") << "Remark" << QJsonValue(" 需要轮椅 ") << "Remark" << " 需要轮椅 ";
        QTest::newRow("apostrophe kept") << "Name" << QJsonValue("O'NEIL/JOHN") << "Name" << "O'NEIL/JOHN";
        QTest::newRow("integer") << "BAG_PC" << QJsonValue(2) << "BAG_PC" << "2";
        QTest::newRow("real") << "BAG_WT" << QJsonValue(12.5) << "BAG_WT" << "12.5";
        QTest::newRow("true") << "IsCIP" << QJsonValue(true) << "IsCIP" << "1";
        QTest::newRow("false") << "IsCHD" << QJsonValue(false) << "IsCHD" << "0";
        QTest::newRow("VIP into IsVIP") << "VIP" << QJsonValue("VVIP") << "IsVIP" << "VVIP";
        QTest::newRow("EMail into email") << "EMail" << QJsonValue("a@b.cn") << "email" << "a@b.cn";
        // The four flag columns IsMOB, IsWEB, IsRFW and IsMAAS default to "N" only when the key is
        // missing; a null still stores "<null>".
        QTest::newRow("missing IsMOB") << "IsMOB" << QJsonValue(QJsonValue::Undefined) << "IsMOB" << "N";
        QTest::newRow("missing IsWEB") << "IsWEB" << QJsonValue(QJsonValue::Undefined) << "IsWEB" << "N";
        QTest::newRow("missing IsRFW") << "IsRFW" << QJsonValue(QJsonValue::Undefined) << "IsRFW" << "N";
        QTest::newRow("missing IsMAAS") << "IsMAAS" << QJsonValue(QJsonValue::Undefined) << "IsMAAS" << "N";
        QTest::newRow("null IsMAAS") << "IsMAAS" << QJsonValue(QJsonValue::Null) << "IsMAAS" << "<null>";
        QTest::newRow("PA") << "PA" << QJsonValue("H") << "PA" << "H";
        // is_Recommended is "1" when the key is present with a null value and "0" when the key is
        // absent. has_prefer stays "0" in both cases.
        QTest::newRow("Preference null recommends") << "Preference" << QJsonValue(QJsonValue::Null)
                                                    << "is_Recommended" << "1";
        QTest::newRow("no Preference") << "Preference" << QJsonValue(QJsonValue::Undefined) << "is_Recommended"
                                       << "0";
    }
    void valueRules()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        // The key is removed first so that the "missing" rows really lack it, even when
        // passenger() set a default for it (as for "Name").
        QJsonObject p = passenger("P1", "BN001", {segment("PEK", "SHA", "1A")});
        p.remove(key);
        if (!value.isUndefined())
            p.insert(key, value);
        DataManager dm;
        dm.SavePassenger1(manifest({p}), "QV5101", 1);
        // Every row also checks has_prefer, so no single value rule may set it on its own.
        const QList<QStringList> r = ImportFixture::rows("passenger_entity", {column, "has_prefer"});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().at(0), stored);
        QCOMPARE(r.first().at(1), QStringLiteral("0"));
    }

    void maxBoardingNumberAcrossDownloadsAndDays()
    {
        DataManager dm;
        // The first download of a flight finds nothing stored, so its entry is "0" whatever
        // numbers the reply holds (BN012 here).
        dm.SavePassenger1(simple({"BN003", "BN012"}, "QV5102"), "QV5102", 1);
        QCOMPARE(maxBN(), (QVariantMap{{"20240501", QVariantMap{{"QV5102", "0"}}}}));

        // These two downloads store the same flight on the same day, so the second replaces the
        // first's rows and records the highest number stored before it.
        dm.SavePassenger1(simple({"BN003", "BN007"}), "QV5101", 1);
        dm.SavePassenger1(simple({"BN003", "BN007", "BN009"}), "QV5101", 1);
        // After the second download QV5101 reads "7": BN003 and BN007 were stored before it, and 7
        // is the larger. BN009 of the current reply is not counted.
        QCOMPARE(maxBN(), (QVariantMap{{"20240501", QVariantMap{{"QV5102", "0"}, {"QV5101", "7"}}}}));
        QCOMPARE(ImportFixture::count("passenger_entity", "where flight_id='QV5101'"), 3); // replaced, not added

        // The next day: only that day's entry is kept.
        m_fx.clock().advance(86400);
        // On a new day nothing of that day is stored yet, so the entry is "0" again and the day-1
        // key is dropped from the map.
        dm.SavePassenger1(simple({"BN001"}), "QV5101", 1);
        QCOMPARE(maxBN(), (QVariantMap{{"20240502", QVariantMap{{"QV5101", "0"}}}}));
        dm.SavePassenger1(simple({"BN001", "BN002"}), "QV5101", 1);
        // BN001 is the only number stored that day before this download, so the entry reads "1".
        // Day 1's BN007 no longer counts.
        QCOMPARE(maxBN(), (QVariantMap{{"20240502", QVariantMap{{"QV5101", "1"}}}}));
        // Replacement works per flight and day: day 1's three rows stay beside day 2's two.
        QCOMPARE(ImportFixture::count("passenger_entity", "where flight_id='QV5101'"), 5); // 3 of day 1, 2 of day 2
    }

    // A flight number with a control character (which no property list can hold) is stored, and keys
    // "maxBN", without it: the rows are the flight's, a second download finds them, and the user defaults
    // file stays writable for every other setting.
    void flightNumberWithAControlCharacter()
    {
        DataManager dm;
        // The control character is at the end here and in the middle in the next download; both
        // strip to "QV5101".
        dm.SavePassenger1(simple({"BN003"}, QStringLiteral("QV5101\u0007")), "QV5101", 1);
        dm.SavePassenger1(simple({"BN004", "BN008"}, QStringLiteral("QV\u00075101")), "QV5101", 1);
        // The second download replaced the first one's row, which shows that both stripped numbers
        // matched the same flight.
        QCOMPARE(ImportFixture::rows("passenger_entity", {"flight_id", "BnNbr"}, "order by pk"),
                 (QList<QStringList>{{"QV5101", "BN004"}, {"QV5101", "BN008"}}));
        // "3" is BN003, stored by the first download, and it is keyed by the stripped number.
        QCOMPARE(maxBN(), (QVariantMap{{"20240501", QVariantMap{{"QV5101", "3"}}}}));
        // Writing an unrelated key forces the user defaults file to be written again; reading it
        // back proves the file is still a readable property list holding both "maxBN" and the new
        // key.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1.2"), "LatestVersion");
        const std::optional<QVariant> file = PlistIO::readFile(UserDefaults::filePath());
        QVERIFY(file.has_value());
        QCOMPARE(file->toMap().value("maxBN").toMap(), maxBN());
        QCOMPARE(file->toMap().value("LatestVersion").toString(), "1.2");
    }

    void emptyPassengerListEmptiesTheFlight()
    {
        DataManager dm;
        dm.SavePassenger1(simple({"BN003"}), "QV5101", 1);
        const QVariantMap before = maxBN();
        dm.ResetLog();
        // An empty passenger list is reported as a failure, yet the flight's stored rows are
        // deleted and the failure line is logged, while "maxBN" is left as it was.
        QVERIFY(!dm.SavePassenger1(manifest({}), "QV5101", 1));
        QCOMPARE(ImportFixture::count("passenger_entity"), 0);
        QCOMPARE(dm.logMessage(), QStringLiteral("[旅客]资料下载失败!\n"));
        QCOMPARE(maxBN(), before);
    }

    void unusablePassengerListKeepsThePassengers()
    {
        DataManager dm;
        dm.SavePassenger1(simple({"BN003"}), "QV5101", 1);
        const QString before = ImportFixture::dump();
        // "Paxes" is an object instead of an array; unlike an empty array, this leaves every table
        // as it was.
        const QString reply = QStringLiteral(R"([{"FltNbr":"QV5101","Paxes":{"a":1}}])");
        QVERIFY(!dm.SavePassenger1(reply, "QV5101", 1));
        QCOMPARE(ImportFixture::dump(), before);
    }

    void unusableRepliesChangeNothing_data()
    {
        QTest::addColumn<QString>("reply");
        // All these replies return true, change no row or "maxBN" entry and log nothing. Only a
        // reply whose "Paxes" is an array, even an empty one, reaches the stored rows.
        QTest::newRow("nil") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("no data") << QStringLiteral("[]");
        QTest::newRow("server error") << QStringLiteral("ERR:SimulatedFailure");
        QTest::newRow("malformed") << QStringLiteral("[{\"FltNbr\":\"QV5101\",\"Paxes\":[");
        QTest::newRow("object") << QStringLiteral("{\"FltNbr\":\"QV5101\",\"Paxes\":[]}");
        // Neither element has a "Paxes" key, and the second element is not an object at all.
        QTest::newRow("elements without Paxes") << QStringLiteral("[{\"FltNbr\":\"QV5101\"}, 5]");
    }
    void unusableRepliesChangeNothing()
    {
        QFETCH(QString, reply);
        DataManager dm;
        dm.SavePassenger1(simple({"BN003"}), "QV5101", 1);
        const QString before = ImportFixture::dump();
        const QVariantMap beforeMax = maxBN();
        dm.ResetLog();
        QVERIFY(dm.SavePassenger1(reply, "QV5101", 1));
        QCOMPARE(ImportFixture::dump(), before);
        QCOMPARE(maxBN(), beforeMax);
        QCOMPARE(dm.logMessage(), QString());
    }

    // A flight's passengers split over two elements (one per leg): the passengers stored before go, every
    // element's passengers stay, and "maxBN" keeps the highest number stored before the download.
    void sameFlightTwiceInOneReply()
    {
        DataManager dm;
        // Stored before: BN9, BN10 and BN2 for QV5101, and BN4 for QV5102.
        dm.SavePassenger1(simple({"BN9", "BN10", "BN2"}), "QV5101", 1);
        dm.SavePassenger1(simple({"BN4"}, "QV5102"), "QV5102", 1);
        const QJsonArray root{
            QJsonObject{{"FltNbr", "QV5101"},
                        {"Paxes", QJsonArray{passenger("A", "BN11", {segment("PEK", "SHA", "1A")}),
                                             passenger("B", "BN12", {segment("PEK", "SHA", "1B")})}}},
            QJsonObject{{"FltNbr", "QV5102"},
                        {"Paxes", QJsonArray{passenger("X", "BN1", {segment("PEK", "CAN", "3A")})}}},
            QJsonObject{{"FltNbr", "QV5101"},
                        {"Paxes", QJsonArray{passenger("C", "BN13", {segment("SHA", "CAN", "2A")})}}}};
        dm.ResetLog();
        // The query number is QV5101, yet QV5102's element is imported too: every element is
        // stored under its own FltNbr.
        QVERIFY(dm.SavePassenger1(QString::fromUtf8(QJsonDocument(root).toJson()), "QV5101", 1));
        // Both QV5101 elements survive, which shows that a flight's old rows are cleared once per
        // download and not once per element.
        QCOMPARE(
            ImportFixture::rows("passenger_entity", {"flight_id", "ID", "BnNbr"}, "order by flight_id, ID"),
            (QList<QStringList>{
                {"QV5101", "A", "BN11"}, {"QV5101", "B", "BN12"}, {"QV5101", "C", "BN13"}, {"QV5102", "X", "BN1"}}));
        // "10" is the numeric maximum of 9, 10 and 2; comparing the numbers as text would have
        // given "9".
        QCOMPARE(maxBN(), (QVariantMap{{"20240501", QVariantMap{{"QV5101", "10"}, {"QV5102", "4"}}}}));
        // One line per element, newest first: C's element (1), then QV5102's (1), then the first
        // element (2).
        QCOMPARE(dm.logMessage(), QStringLiteral("[旅客]资料[1]条下载成功.\n[旅客]资料[1]条下载成功.\n"
                                                 "[旅客]资料[2]条下载成功.\n"));
    }

    // Whole numbers too large for 64 bits keep the digits the reply wrote.
    void largeNumbersKeepTheirDigits()
    {
        // Two of these numbers are outside the 64-bit range and the third is the largest signed
        // 64-bit value; all must keep their exact digits.
        const QString reply = QStringLiteral(
            R"([{"FltNbr":"QV5101","Paxes":[{"ID":"P1","PNR":12345678901234567890,"FFPoint":-98765432109876543210,)"
            R"("BAG_PC":9223372036854775807,"Segments":[{"DepApt":"PEK","ArrApt":"SHA","BDS":"B"}]}]}])");
        DataManager dm;
        QVERIFY(dm.SavePassenger1(reply, "QV5101", 1));
        QCOMPARE(ImportFixture::rows("passenger_entity", {"PNR", "FFPoint", "BAG_PC"}),
                 (QList<QStringList>{{"12345678901234567890", "-98765432109876543210", "9223372036854775807"}}));
    }

    void passengersWithoutSegmentsGiveNoRow()
    {
        // Passengers A and B have no usable segments (the key is missing or null), and 7 is not an
        // object; none of them yields a row.
        QJsonObject noSegs = passenger("A", "BN1", {});
        noSegs.remove("Segments");
        QJsonObject badSegs = passenger("B", "BN2", {});
        badSegs.insert("Segments", QJsonValue::Null);
        DataManager dm;
        // C's segment list starts with the number 5, which gives no row but still takes position
        // 0, so the real segment's BDS reads "B/1".
        QVERIFY(dm.SavePassenger1(manifest({noSegs, badSegs, 7, passenger("C", "BN3", {5, segment("PEK", "SHA", "1")})}),
                                  "QV5101", 1));
        QCOMPARE(ImportFixture::rows("passenger_entity", {"ID", "BDS"}), (QList<QStringList>{{"C", "B/1"}}));
        // The count covers all four elements of Paxes, including those that gave no row.
        QCOMPARE(dm.logMessage(), QStringLiteral("[旅客]资料[4]条下载成功.\n"));
    }

    void bundledTestManifest()
    {
        // The manifest comes from the test's Qt resources, and its flight number must match the
        // one built from TestFlightSuffix.
        QFile f(QStringLiteral(":/TestPsgs.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString number = QStringLiteral("QV") + DataManager::TestFlightSuffix();
        DataManager dm;
        QVERIFY(dm.SavePassenger1(QString::fromUtf8(f.readAll()), number, 1));
        // The manifest is expected to give 14 rows, at least one with has_prefer set and at least
        // one with has_event set.
        QCOMPARE(ImportFixture::count("passenger_entity", "where flight_id='" + number + "'"), 14);
        QVERIFY(ImportFixture::count("passenger_entity", "where has_prefer='1'") > 0);
        QVERIFY(ImportFixture::count("passenger_entity", "where has_event='1'") > 0);
    }
};

QTEST_GUILESS_MAIN(TestPassengerImport)
#include "tst_passengerimport.moc"
