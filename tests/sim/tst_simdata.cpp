// The simulator's data: date filling, the answers the app's imports read, the fixtures' internal
// consistency (manifest vs flight figures vs seat map) and the crew portal pages.
#include "sim/data/SimData.h"
#include "sim/data/SimTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{

// Fixed "today" for the whole test. initTestCase gives it to the simulator before loading, so the
// relative fixtures come out the same on every run. Yesterday, today and tomorrow are then
// 2024-04-30, 2024-05-01 and 2024-05-02, the dates the rows below use.
const QDate kToday(2024, 5, 1);

// A top-level array comes back as an array value; anything else comes back as the document's
// object. Text that is not JSON gives a null document, whose object() is empty, so size and field
// checks on it fail instead of crashing.
QJsonValue json(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Maps a booking class letter to its cabin letter: F, P and A go to F; J, C, I, O and D go to J;
// anything else goes to Y. This is a substring test, so an empty class also lands in F, because
// every string contains the empty string.
QString cabinOf(const QString &cls)
{
    if (QStringLiteral("FPA").contains(cls))
        return QStringLiteral("F");
    if (QStringLiteral("JCIOD").contains(cls))
        return QStringLiteral("J");
    return QStringLiteral("Y");
}

} // namespace

// Every slot queries one shared SimData, loaded once in initTestCase, except
// loadFailsWithoutFixtures, which builds its own.
class TstSimData : public QObject
{
    Q_OBJECT

private:
    SimData sim;

    // A null QString reply means the service has no such operation (see stationOperations). The
    // default service is "main"; other slots name "supplies" or "airvend".
    QString ask(const QString &op, const QMap<QString, QString> &params = {}, const QString &service = "main") const
    {
        return sim.answer(op, params, service);
    }
    // Flight operations all take the flight number as "fltn" and the day as "fltdate" in
    // yyyy-MM-dd form.
    QString flightOp(const QString &op, const QString &fltn, const QString &date) const
    {
        return ask(op, {{"fltn", fltn}, {"fltdate", date}});
    }

private slots:
    // The day is set before load and checked after it, which proves load keeps the chosen day.
    void initTestCase()
    {
        sim.setToday(kToday);
        QVERIFY(sim.load());
        QCOMPARE(sim.today(), kToday);
    }

    // Each row renders text for a day and a day index. "key" gives the compact yyyyMMdd form of
    // the next day. "no zeros" drops the padding, and its "9:5:3" is literal text. "net date" is
    // 2024-04-30 09:10 at +0800, which is 01:10 UTC, or 1714435200 + 4200 = 1714439400 s. "leap
    // birthday" expects a valid Feb 29 in a leap year. The dayIndex picks a DAY alternative by
    // position: 2 picks "c". "not ours" leaves unknown tokens and single braces untouched.
    void templateTokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("dayIndex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("day") << "{{D}} 08:00" << kToday << 1 << "2024-05-01 08:00";
        QTest::newRow("minus") << "{{D-1}}" << kToday << 1 << "2024-04-30";
        QTest::newRow("key") << "{{Y+1}}" << kToday << 1 << "20240502";
        QTest::newRow("slashes") << "{{DS}} 10:29:00" << kToday << 1 << "2024/05/01 10:29:00";
        QTest::newRow("no zeros") << "{{DN}} 9:5:3" << QDate(2024, 5, 3) << 1 << "2024-5-3 9:5:3";
        QTest::newRow("net date") << "{{NET-1 09:10}}" << kToday << 1 << "/Date(1714439400000+0800)/";
        QTest::newRow("iso") << "{{ISO-1 09:10}}" << kToday << 1 << "2024-04-30T09:10:00";
        QTest::newRow("leap birthday") << "{{BDAY:1990}}" << QDate(2024, 2, 29) << 1 << "1988-02-29";
        QTest::newRow("tomorrow choice") << "{{DAY:a|b|c}}" << kToday << 2 << "c";
        QTest::newRow("nested") << "{{DAY:{{D}} 08:18||}}" << kToday << 0 << "2024-05-01 08:18";
        QTest::newRow("nested empty") << "[{{DAY:{{D}} 08:18||}}]" << kToday << 2 << "[]";
        QTest::newRow("not ours") << "{{FOO}} {x}" << kToday << 1 << "{{FOO}} {x}";
    }
    // Calls SimTemplate directly, so these rows do not depend on the loaded fixtures.
    void templateTokens()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(int, dayIndex);
        QFETCH(QString, expected);
        QCOMPARE(SimTemplate::render(text, day, dayIndex), expected);
    }

    // Each line reads "flight <number> day <yyyy-MM-dd>". The eight lines cover the fixtures'
    // flights over the three days. QV987 has no line on 2024-04-30.
    void flightLines()
    {
        const QStringList lines = sim.flightLines();
        QCOMPARE(lines.size(), 8);
        QVERIFY(lines.contains("flight QV1234 day 2024-04-30"));
        QVERIFY(lines.contains("flight QV987 day 2024-05-02"));
        QVERIFY(!lines.contains("flight QV987 day 2024-04-30"));
    }

    // Rows where "expected" starts with "QV" check the normalized FltNbr. A lower-case number,
    // bare digits and a leading zero all resolve to the stored number. Other rows compare the
    // whole reply: "[]" for a well-formed query that finds no flight, and ERR strings for
    // malformed numbers or dates. "2024-5-1" is rejected for its form, "2024-02-30" because the
    // day does not exist.
    void flightInfo_data()
    {
        QTest::addColumn<QString>("fltn");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected"); // the FltNbr found, or the literal answer
        QTest::newRow("yesterday") << "QV1234"
                                   << "2024-04-30"
                                   << "QV1234";
        QTest::newRow("tomorrow") << "QV1234"
                                  << "2024-05-02"
                                  << "QV1234";
        QTest::newRow("lower case") << "qv1234"
                                    << "2024-05-01"
                                    << "QV1234";
        QTest::newRow("bare digits") << "987"
                                     << "2024-05-01"
                                     << "QV987";
        QTest::newRow("leading zero") << "QV0987"
                                      << "2024-05-01"
                                      << "QV987";
        QTest::newRow("not that day") << "QV987"
                                      << "2024-04-30"
                                      << "[]";
        QTest::newRow("beyond tomorrow") << "QV1234"
                                         << "2024-05-03"
                                         << "[]";
        QTest::newRow("other carrier") << "QK1234"
                                       << "2024-05-01"
                                       << "[]";
        QTest::newRow("unknown") << "QV5101"
                                 << "2024-05-01"
                                 << "[]";
        QTest::newRow("letter in number") << "QV51A"
                                          << "2024-05-01"
                                          << "ERR:InvalidFlightNO";
        QTest::newRow("empty") << ""
                               << "2024-05-01"
                               << "ERR:InvalidFlightNO";
        QTest::newRow("too long") << "QV123456"
                                  << "2024-05-01"
                                  << "ERR:InvalidFlightNO";
        QTest::newRow("short date") << "QV1234"
                                    << "2024-5-1"
                                    << "ERR:InvalidDate";
        QTest::newRow("no such date") << "QV1234"
                                      << "2024-02-30"
                                      << "ERR:InvalidDate";
    }
    // Exactly one flight must match. Its first leg's STD must begin with the requested date, which
    // shows the relative dates were filled in for that day. No unrendered "{{" may remain anywhere
    // in the reply.
    void flightInfo()
    {
        QFETCH(QString, fltn);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        const QString reply = flightOp("GetFlightInfoSmap", fltn, date);
        if (!expected.startsWith("QV")) {
            QCOMPARE(reply, expected);
            return;
        }
        const QJsonArray flights = json(reply).toArray();
        QCOMPARE(flights.size(), 1);
        QCOMPARE(flights[0]["FltNbr"].toString(), expected);
        const QJsonArray legs = flights[0]["Legs"].toArray();
        QVERIFY(!legs.isEmpty());
        QVERIFY2(legs[0]["STD"].toString().startsWith(date), qPrintable(legs[0]["STD"].toString()));
        QVERIFY(!reply.contains("{{"));
    }

    // The figures of the flight reply, the manifest and the seat map describe the same passengers.
    void manifestMatchesFlightAndSeatMap_data()
    {
        // "passengers" is both the number of manifest entries and the number of distinct IDs.
        // Through passengers appear once even though they fly two legs.
        QTest::addColumn<QString>("fltn");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("passengers");
        QTest::newRow("QV1234 yesterday") << "QV1234"
                                          << "2024-04-30" << 61;
        QTest::newRow("QV1234 today") << "QV1234"
                                      << "2024-05-01" << 61;
        QTest::newRow("QV987 tomorrow") << "QV987"
                                        << "2024-05-02" << 430;
    }
    // Cross-checks three replies for one flight and day: the manifest, the per-leg totals of the
    // flight info, and the seat map.
    void manifestMatchesFlightAndSeatMap()
    {
        QFETCH(QString, fltn);
        QFETCH(QString, date);
        QFETCH(int, passengers);
        const QJsonArray manifest = json(flightOp("GetPassengersSmapEcifFfp", fltn, date)).toArray();
        QCOMPARE(manifest.size(), 1);
        QCOMPARE(manifest[0]["FltNbr"].toString(), fltn);
        QCOMPARE(manifest[0]["FltDate"].toString(), date);
        const QJsonArray paxes = manifest[0]["Paxes"].toArray();
        QCOMPARE(paxes.size(), passengers);

        const QJsonArray legs = json(flightOp("GetFlightInfoSmap", fltn, date)).toArray().at(0)["Legs"].toArray();
        const QString seatText = flightOp("GetSeatView", fltn, date);
        const QJsonArray seatView = json(seatText).toArray();
        // A seat map starting with "[[[" holds one map per leg. That form must appear exactly when
        // the flight has more than one leg.
        const bool perLeg = seatText.startsWith("[[[");
        QCOMPARE(perLeg, legs.size() > 1);

        // The IDs are collected over all legs, so the final count checks that the manifest IDs are
        // unique.
        QSet<QString> ids;
        for (int l = 0; l < legs.size(); ++l) {
            const QJsonObject leg = legs[l].toObject();
            const QStringList cabins = [&] {
                QStringList c;
                for (const QJsonValue &v : leg["Cabins"].toArray())
                    c << v.toString();
                return c;
            }();
            // Per cabin of this leg: booked counts every segment that departs from the leg's
            // airport; checked counts those whose passenger has a boarding number.
            QMap<QString, int> booked, checked;
            QMap<QString, QString> seatOwner; // seat -> expected status
            for (const QJsonValue &p : paxes) {
                ids.insert(p["ID"].toString());
                for (const QJsonValue &s : p["Segments"].toArray()) {
                    // Segments are matched to a leg only by their departure airport.
                    if (s["DepApt"] != leg["DepApt"])
                        continue;
                    const QString cabin = cabinOf(s["Class"].toString());
                    booked[cabin] += 1;
                    // Check-in is judged per passenger, not per segment. A through passenger with
                    // a boarding number counts as checked on both legs.
                    const bool isChecked = !p["BnNbr"].toString().isEmpty();
                    checked[cabin] += isChecked ? 1 : 0;
                    const QString seat = s["SeatNbr"].toString().trimmed();
                    // A segment without a seat still counts in the totals but has no seat-map
                    // entry to match.
                    if (seat.isEmpty())
                        continue;
                    QVERIFY2(!seatOwner.contains(seat), qPrintable(fltn + " seat taken twice " + seat));
                    // Raw seat numbers are exactly three characters, e.g. "12A". The trimmed form
                    // is the key looked up in the map.
                    QCOMPARE(s["SeatNbr"].toString().size(), 3);
                    // Expected map status: "." for a checked-in passenger, "R" for one only
                    // booked.
                    seatOwner.insert(seat, isChecked ? "." : "R");
                }
            }
            // RES and CKI are arrays of numeric strings in the order of the leg's Cabins. For
            // Cabins ["F","J","Y"], RES[2] must equal booked["Y"]; a cabin with no segments
            // compares to 0 through value().
            const QJsonObject total = leg["Total"].toObject();
            for (int c = 0; c < cabins.size(); ++c) {
                QCOMPARE(total["RES"].toArray()[c].toString().toInt(), booked.value(cabins[c]));
                QCOMPARE(total["CKI"].toArray()[c].toString().toInt(), checked.value(cabins[c]));
            }

            // Every passenger's seat is in the map with the status of its passenger, and every
            // occupied seat of the map has its passenger.
            const QJsonArray rows = perLeg ? seatView[l].toArray() : seatView;
            int occupied = 0;
            // Each map entry is a one-key object. Only keys with three comma-separated parts are
            // seats; their first part is the seat number and their value is the status.
            for (const QJsonValue &row : rows) {
                for (const QJsonValue &entry : row.toArray()) {
                    const QJsonObject o = entry.toObject();
                    QCOMPARE(o.size(), 1);
                    const QStringList key = o.begin().key().split(',');
                    if (key.size() != 3)
                        continue;
                    const QString status = o.begin().value().toString();
                    const bool taken = status == "." || status == "R";
                    occupied += taken;
                    // take() removes each matched seat, so leftovers are passenger seats missing
                    // from the map. A taken seat with no owner fails because take() returns an
                    // empty string, and an owned seat shown as free fails on the status.
                    if (seatOwner.contains(key[0]) || taken)
                        QCOMPARE(seatOwner.take(key[0]), status);
                }
            }
            QVERIFY2(seatOwner.isEmpty(), qPrintable("seats not in the map: " + seatOwner.keys().join(' ')));
            // Guards against an empty map, which would pass the checks above without testing
            // anything.
            QVERIFY(occupied > 0);
        }
        QCOMPARE(ids.size(), passengers);
    }

    // The quirks the app's imports must survive are really in the manifest.
    void manifestHardCases()
    {
        // Each quirk is counted over today's QV1234 manifest by adding booleans as integers. The
        // exact counts pin the fixture, so editing those passengers changes these expectations.
        const QString text = flightOp("GetPassengersSmapEcifFfp", "QV1234", "2024-05-01");
        const QJsonArray paxes = json(text).toArray().at(0)["Paxes"].toArray();
        int apostrophes = 0, noSegments = 0, nullRemarks = 0, missingKeys = 0, numbers = 0, infants = 0, profiles = 0,
            throughSeatChange = 0;
        for (const QJsonValue &v : paxes) {
            const QJsonObject p = v.toObject();
            apostrophes += p["Name"].toString().contains('\'');
            noSegments += p["Segments"].isNull();
            nullRemarks += p["Remark"].isNull();
            missingKeys += !p.contains("IsMOB");
            numbers += p["FFPoint"].isDouble();
            infants += p["IsINF"].toString() == "Y";
            profiles += p.contains("Preference") || p.contains("ServiceEvents");
            const QJsonArray segs = p["Segments"].toArray();
            // A through passenger is one with two segments. Exactly one of them changes seat
            // between legs.
            throughSeatChange += segs.size() == 2 && segs[0]["SeatNbr"] != segs[1]["SeatNbr"];
        }
        QCOMPARE(apostrophes, 1);
        QCOMPARE(noSegments, 1);
        QVERIFY(nullRemarks >= 1);
        QCOMPARE(missingKeys, 1);
        QCOMPARE(numbers, 1);
        QCOMPARE(infants, 1);
        QCOMPARE(throughSeatChange, 1);
        QVERIFY(profiles >= 10);
        QVERIFY(text.contains("/Date("));
        QVERIFY(!text.contains("{{"));
    }

    // QV1234 has several legs and gets the per-leg form; QV987 gets the single-map form. For
    // QV1231 the seat map answers "HostBusy" while its manifest is an empty list.
    void seatViewForms()
    {
        QVERIFY(flightOp("GetSeatView", "QV1234", "2024-05-01").startsWith("[[[{"));
        QVERIFY(flightOp("GetSeatView", "QV987", "2024-05-01").startsWith("[[{"));
        QCOMPARE(flightOp("GetSeatView", "QV1231", "2024-05-01"), QString("HostBusy"));
        // A query without "fltdate" answers the same as one for today.
        QCOMPARE(ask("GetSeatView", {{"fltn", "QV987"}}), flightOp("GetSeatView", "QV987", "2024-05-01"));
        QCOMPARE(flightOp("GetPassengersSmapEcifFfp", "QV1231", "2024-05-01"), QString("[]"));
    }

    // Suggestions match the typed digits, with or without the carrier, against the flights that
    // fly on that date. "123" matches both QV1234 and QV1231, while "987" finds nothing on
    // 2024-04-30.
    void suggestions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("flights");
        QTest::newRow("three digits") << "123"
                                      << "2024-05-01" << QStringList{"QV1234", "QV1231"};
        QTest::newRow("prefix") << "98"
                                << "2024-05-01" << QStringList{"QV987"};
        QTest::newRow("with carrier") << "QV98"
                                      << "2024-05-02" << QStringList{"QV987"};
        QTest::newRow("not flying") << "987"
                                    << "2024-04-30" << QStringList{};
        QTest::newRow("no match") << "555"
                                  << "2024-05-01" << QStringList{};
    }
    void suggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QString, date);
        QFETCH(QStringList, flights);
        QStringList found;
        for (const QJsonValue &f : json(flightOp("GetFlightInfoList", typed, date)).toArray())
            found << f["FltNbr"].toString();
        // Both lists are sorted, so the reply order does not matter.
        found.sort();
        flights.sort();
        QCOMPARE(found, flights);
    }

    // The "input" parameter is a JSON array of legs, and the reply keeps their order, so legs[1]
    // is the SHA departure. resCode "10000" means prices were found; an unknown airport gives
    // "20001", and text that is not JSON gives an error string rather than JSON.
    void upgradePrices()
    {
        const QString input = R"([{"arrApt":"SHA","depApt":"PEK","tailNo":"","extendValue":""},)"
                              R"({"arrApt":"CAN","depApt":"SHA","tailNo":"","extendValue":""}])";
        const QJsonObject reply = json(ask("GetUpgPrices", {{"input", input}})).toObject();
        QCOMPARE(reply["resCode"].toString(), QString("10000"));
        const QJsonArray legs = reply["flightSegICabinArray"].toArray();
        QCOMPARE(legs.size(), 2);
        QCOMPARE(legs[1]["depApt"].toString(), QString("SHA"));
        const QJsonObject price = legs[0]["cabinInfos"][0]["priceInfos"][0].toObject();
        // The amount is a JSON string, not a number.
        QVERIFY(price["amount"].isString());
        QVERIFY(QStringList({"CNY", "QVP"}).contains(price["currency"].toString()));

        const QJsonObject none =
            json(ask("GetUpgPrices", {{"input", R"([{"arrApt":"XXX","depApt":"PEK"}])"}})).toObject();
        QCOMPARE(none["resCode"].toString(), QString("20001"));
        QCOMPARE(ask("GetUpgPrices", {{"input", "oops"}}), QString("ERR:InvalidInput"));

        // The order service's query: the request decoder hands over the elements inside "arg0".
        const QString xml = "<channel>SO</channel><flightDate>2024-05-01</flightDate>"
                            "<flightNo>QV987</flightNo><flightSegArray><arrApt>LAX</arrApt><depApt>PEK</depApt>"
                            "<tailNo>110</tailNo></flightSegArray>";
        // The same priced reply comes from the "airvend" service, whose "arg0" carries the inner
        // XML elements. The arrival airport of the query is echoed back.
        const QJsonObject cabin = json(ask("query", {{"arg0", xml}}, "airvend")).toObject();
        QCOMPARE(cabin["resCode"].toString(), QString("10000"));
        QCOMPARE(cabin["flightSegICabinArray"][0]["arrApt"].toString(), QString("LAX"));
    }

    // Crew members must each have sixteen fields. A wrong arrival airport gives "[]", and a
    // malformed number gives the same error as the flight query.
    void crewAndFlightPlan()
    {
        const QMap<QString, QString> leg{{"flightDate", "2024-05-01"},
                                         {"flightNo", "QV1234"},
                                         {"departPortCode3", "PEK"},
                                         {"arrivalPortCode3", "SHA"}};
        const QJsonArray crew = json(ask("GetCrewAssign", leg)).toArray();
        QVERIFY(crew.size() >= 5);
        QCOMPARE(crew[0].toObject().size(), 16);
        auto wrongLeg = leg;
        wrongLeg["arrivalPortCode3"] = "LAX";
        QCOMPARE(ask("GetCrewAssign", wrongLeg), QString("[]"));
        auto badNumber = leg;
        badNumber["flightNo"] = "Q?";
        QCOMPARE(ask("GetCrewAssign", badNumber), QString("ERR:InvalidFlightNO"));

        const QString hash = flightOp("SearchPlanFlightHash", "QV1234", "2024-05-01");
        // The plan hash is 32 lowercase hex digits and changes with the date. The plan stores the
        // flight number without its carrier, as "1234".
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(hash).hasMatch());
        QVERIFY(hash != flightOp("SearchPlanFlightHash", "QV1234", "2024-05-02"));
        const QJsonObject plan = json(flightOp("SearchPlanFlight", "QV1234", "2024-05-01")).toObject();
        QCOMPARE(plan["dtNumSegment"][0]["FLIGHT_NO"].toString(), QString("1234"));
        // For QV1231, a flight with no plan, and for the unknown QV5101, the hash is empty. It is
        // not null, which keeps it apart from an unknown operation.
        const QString none = flightOp("SearchPlanFlightHash", "QV1231", "2024-05-01");
        QVERIFY(!none.isNull());
        QVERIFY(none.isEmpty());
        QVERIFY(flightOp("SearchPlanFlightHash", "QV5101", "2024-05-01").isEmpty());
    }

    // Supply sheets are numbered by the flight day in yyyyMMdd form followed by six digits, e.g.
    // "20240501300987". Their state is read from the "supplies" service by that number.
    void supplySheetsAndState()
    {
        const QJsonObject root = json(flightOp("GetMealList", "QV1234", "2024-05-01"))["IF01Result"]["root"].toObject();
        const QJsonArray sheets = root["List"].toArray();
        QCOMPARE(sheets.size(), 2);
        const QString proCode = sheets[0]["ProCode"].toString();
        QVERIFY(QRegularExpression("^20240501\\d{6}$").match(proCode).hasMatch());
        QVERIFY(sheets[0]["Item"][0]["ProNum"].isObject());

        const QJsonObject state = json(ask("IF03", {{"ProvideNum", proCode}}, "supplies")).toObject();
        QVERIFY(state.contains("F"));
        QVERIFY(state["F"].toObject().contains("RecState"));
        QCOMPARE(ask("IF03", {{"ProvideNum", "00000000000000"}}, "supplies"), QString("{}"));

        // The cabins come in the fixture's order, not sorted; a sheet without states answers "{}".
        QCOMPARE(ask("IF03", {{"ProvideNum", "20240501300987"}}, "supplies"),
                 QString("{\"F\":{\"RecState\":true,\"RecUser\":\"赵师傅\",\"RecTime\":\"2024-5-1 9:5:3\"},"
                         "\"C\":{\"RecState\":false,\"RecUser\":\"\",\"RecTime\":\"\"},"
                         "\"Y\":{\"RecState\":false,\"RecUser\":\"\",\"RecTime\":\"\"},"
                         "\"Y1\":{\"RecState\":false}}"));
        QCOMPARE(ask("IF03", {{"ProvideNum", "20240501400987"}}, "supplies"), QString("{}"));
        // Here RecState is the string "false", not a boolean. toString() on a JSON bool gives an
        // empty string, so this comparison holds only for the string form.
        QCOMPARE(json(ask("IF03", {{"ProvideNum", "20240501101234"}}, "supplies"))["F"]["RecState"].toString(),
                 QString("false"));

        // A flight with a single sheet answers with an object, not an array, for both List and
        // matType.
        const QJsonObject single =
            json(flightOp("GetMealList", "QV1231", "2024-04-30"))["IF01Result"]["root"].toObject();
        QVERIFY(single["List"].isObject());
        QVERIFY(single["matType"].isObject());
    }

    // Fixed station replies. GetMeteo answers four entries for two airports. An unknown operation
    // on any service, including IF02 on "supplies", gives a null string.
    void stationOperations()
    {
        QCOMPARE(ask("HelloWorld"), QString("Hello World"));
        QVERIFY(!ask("GetAnnouncement").isEmpty());
        QVERIFY(QRegularExpression("^\\d+(\\.\\d+)*$").match(ask("GetAppVersion")).hasMatch());
        QVERIFY(json(ask("GetAptContacts")).toArray().size() >= 10);
        QVERIFY(ask("GetWeatherForecastAll").contains("\"foreday\":\"20240501\""));
        QVERIFY(json(ask("GetProduct")).toArray().at(0)["vfrom"].toString().startsWith("2024-04"));
        const QJsonArray meteo = json(ask("GetMeteo", {{"apts", "PEK,LAX"}})).toArray();
        QCOMPARE(meteo.size(), 4);
        QVERIFY(ask("NoSuchOperation").isNull());
        QVERIFY(ask("IF02", {}, "supplies").isNull());
    }

    // A good login answers 302 with Location and Set-Cookie headers; the cookie's name=value part
    // is what later requests send. A bad password answers 200 with an error page.
    void portal()
    {
        SimPage login =
            sim.portalPage("POST", "/sso/sso-login.do", {{"userCode", "QV10086"}, {"password", "Cabin#2024"}}, {});
        QCOMPARE(login.status, 302);
        QByteArray cookie;
        for (const auto &h : login.headers) {
            if (h.first == "Location")
                QCOMPARE(h.second, QByteArray("/portal/v2/index2.do"));
            if (h.first == "Set-Cookie")
                cookie = h.second.split(';').first();
        }
        QVERIFY(cookie.startsWith("VAKOSSO="));

        SimPage wrong = sim.portalPage("POST", "/sso/sso-login.do", {{"userCode", "QV10086"}, {"password", "x"}}, {});
        QCOMPARE(wrong.status, 200);
        QVERIFY(QString::fromUtf8(wrong.body).contains("工号或密码错误"));

        // mid(8) drops the eight characters "VAKOSSO=", leaving the cookie value.
        const QMap<QString, QString> cookies{{"VAKOSSO", QString::fromLatin1(cookie.mid(8))}};
        // With the cookie, the home page shows the signed-in user and the side menu but no frame.
        // With menu=task, even without cookies, it frames the task list.
        const QString home = QString::fromUtf8(sim.portalPage("GET", "/portal/v2/index2.do", {}, cookies).body);
        QVERIFY(home.contains("王丽"));
        QVERIFY(home.contains("id=\"content_left\""));
        QVERIFY(home.contains("<li src=\"?menu=task\">"));
        QVERIFY(!home.contains("id=\"iframe\""));
        const QString framed =
            QString::fromUtf8(sim.portalPage("GET", "/portal/v2/index2.do", {{"menu", "task"}}, {}).body);
        QVERIFY(framed.contains("<iframe id=\"iframe\" src=\"/index/zul/cabin/assess/task_paper_list.zul\""));

        const QString list =
            QString::fromUtf8(sim.portalPage("GET", "/index/zul/cabin/assess/task_paper_list.zul", {}, cookies).body);
        // The link to QV987's task page for 2024-05-02 is taken from the list page and then
        // requested with the same cookies.
        const QString link =
            QRegularExpression("href=\"([^\"]*QV987/20240502/cabin_task_page\\.do)\"").match(list).captured(1);
        QVERIFY(!link.isEmpty());
        const SimPage task = sim.portalPage("GET", link, {}, cookies);
        QCOMPARE(task.status, 200);
        const QString taskHtml = QString::fromUtf8(task.body);
        QVERIFY(taskHtml.contains("<title>QV987航班任务书 2024-05-02</title>"));
        QVERIFY(taskHtml.contains("class=\"noprint\""));
        QVERIFY(taskHtml.contains("<object"));
        QVERIFY(taskHtml.contains("<script"));

        // These requests send no cookies. The 2024-04-30 task page of QV987, a day it does not
        // fly, and an unknown path answer 404, while the root answers 200.
        QCOMPARE(sim.portalPage("GET", "/index/zul/cabin/assess/task/QV987/20240430/cabin_task_page.do", {}, {}).status,
                 404);
        QCOMPARE(sim.portalPage("GET", "/nowhere", {}, {}).status, 404);
        QCOMPARE(sim.portalPage("GET", "/", {}, {}).status, 200);
    }

    // A separate SimData keeps the shared one loaded. load() returns false for a fixture folder
    // that does not exist.
    void loadFailsWithoutFixtures()
    {
        SimData other;
        QVERIFY(!other.load("/nonexistent/vako-sim-fixtures"));
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstSimData)
#include "tst_simdata.moc"
