// The web-service client: every operation's request as the simulator decoded it, the date texts and
// the result rule, over real HTTP.
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "sync/soap/OrvanService.h"
#include "sync/soap/ServiceSettings.h"
#include "tests/support/SimProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <time.h>

namespace
{

// One row per client operation: a row label, a call on the client, the operation name the
// simulator must see (which may differ from the method name), and the expected parameters as
// "name=value" in wire order.
struct Case {
    const char *name;
    std::function<QString(OrvanService &)> call;
    QString operation;
    QStringList params; // "name=value", in order
};

// Shared inputs. J holds non-ASCII text, so the JSON parameters also check UTF-8 handling.
const QString D = QStringLiteral("2014-03-07");
const QString F = QStringLiteral("QV5101");
const QString J = QStringLiteral("{\"k\":\"值\"}");

// The list is rebuilt on every call, so the data function and the test agree by index alone. The
// rows also pin the quirks of individual operations. SubmitFlightOrders and SubmitFfpShopOrders
// drop every '&', while SubmitFeedback and SubmitPassengerUpgrade keep it. GetMealList adds an
// empty prod, and SubmitMealList sends id before data. With the clock at 17:30 UTC under UTC,
// flight type 2 gives 2014-03-08 and type 0 gives 2014-03-06.
QList<Case> cases()
{
    return {
        {"HelloWorld", [](OrvanService &s) { return s.HelloWorld(); }, "HelloWorld", {}},
        {"GetAnnouncement", [](OrvanService &s) { return s.GetAnnouncement(); }, "GetAnnouncement", {}},
        {"GetFlightInfoSmap onDate",
         [](OrvanService &s) { return s.GetFlightInfoSmap(F, D); },
         "GetFlightInfoSmap",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetFlightInfoSmap byType",
         [](OrvanService &s) { return s.GetFlightInfoSmap(F, 2); },
         "GetFlightInfoSmap",
         {"fltn=QV5101", "fltdate=2014-03-08"}},
        {"GetFlightInfoList byType",
         [](OrvanService &s) { return s.GetFlightInfoList(QStringLiteral("QV51"), 0); },
         "GetFlightInfoList",
         {"fltn=QV51", "fltdate=2014-03-06"}},
        {"GetFlightInfoList onDate",
         [](OrvanService &s) { return s.GetFlightInfoList(F, D); },
         "GetFlightInfoList",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetFoisFlight",
         [](OrvanService &s) { return s.GetFoisFlight(F, D); },
         "GetFoisFlight",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetUpgPrices", [](OrvanService &s) { return s.GetUpgPrices(J); }, "GetUpgPrices", {"input=" + J}},
        {"GetCrewGroup",
         [](OrvanService &s) { return s.GetCrewGroup(D, F, QStringLiteral("PEK"), QStringLiteral("SHA")); },
         "GetCrewAssign",
         {"flightDate=2014-03-07", "flightNo=QV5101", "departPortCode3=PEK", "arrivalPortCode3=SHA"}},
        {"GetPassengersSmapEcifFfp",
         [](OrvanService &s) { return s.GetPassengersSmapEcifFfp(F, D); },
         "GetPassengersSmapEcifFfp",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetSeatView onDate",
         [](OrvanService &s) { return s.GetSeatView(F, D); },
         "GetSeatView",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetAptContacts", [](OrvanService &s) { return s.GetAptContacts(); }, "GetAptContacts", {}},
        {"GetMealList carries empty prod",
         [](OrvanService &s) { return s.GetMealList(F, D); },
         "GetMealList",
         {"fltn=QV5101", "fltdate=2014-03-07", "prod="}},
        {"GetProduct", [](OrvanService &s) { return s.GetProduct(); }, "GetProduct", {}},
        {"SearchPlanFlightHash",
         [](OrvanService &s) { return s.SearchPlanFlightHash(F, D); },
         "SearchPlanFlightHash",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"SearchPlanFlight",
         [](OrvanService &s) { return s.SearchPlanFlight(F, D); },
         "SearchPlanFlight",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetWeatherForecastAll",
         [](OrvanService &s) { return s.GetWeatherForecastAll(); },
         "GetWeatherForecastAll",
         {}},
        {"GetAppVersion", [](OrvanService &s) { return s.GetAppVersion(); }, "GetAppVersion", {}},
        {"SubmitMemberCardInfo",
         [](OrvanService &s) { return s.SubmitMemberCardInfo(J); },
         "SubmitPassengerCardInfo",
         {"cardInput=" + J}},
        {"SubmitPPreInfo", [](OrvanService &s) { return s.SubmitPPreInfo(J); }, "SubmitPPreInfo", {"PPreInput=" + J}},
        {"SubmitPseInfo",
         [](OrvanService &s) { return s.SubmitPseInfo(J); },
         "SubmitPassengerServiceEventInfo",
         {"PSEInput=" + J}},
        {"SubmitFeedback keeps ampersand and markup",
         [](OrvanService &s) { return s.SubmitFeedback(QStringLiteral("{\"t\":\"A&B <C>\"}")); },
         "SubmitFeedback",
         {"input={\"t\":\"A&B <C>\"}"}},
        {"SubmitFlightOrders drops ampersands",
         [](OrvanService &s) { return s.SubmitFlightOrders(QStringLiteral("{\"t\":\"A&B&&C <旅客>\"}")); },
         "SubmitFlightOrders",
         {"input={\"t\":\"ABC <旅客>\"}"}},
        {"SubmitMealList id before data",
         [](OrvanService &s) { return s.SubmitMealList(J, QStringLiteral("P001")); },
         "SubmitMealList",
         {"id=P001", "data=" + J}},
        {"GetPassengersSmapECIF",
         [](OrvanService &s) { return s.GetPassengersSmapECIF(F, D); },
         "GetPassengersSmapECIF",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetFoisServiceFlight",
         [](OrvanService &s) { return s.GetFoisServiceFlight(F, D); },
         "GetFoisServiceFlight",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
        {"GetVakoByFltn", [](OrvanService &s) { return s.GetVakoByFltn(F); }, "GetVakoByFltn", {"fltn=QV5101"}},
        {"GetAocFlightsByFltn",
         [](OrvanService &s) { return s.GetAocFlightsByFltn(F); },
         "GetAocFlightsByFltn",
         {"fltn=QV5101"}},
        {"GetAocCityPair", [](OrvanService &s) { return s.GetAocCityPair(F); }, "GetAocCityPair", {"fltn=QV5101"}},
        {"GetPassengersToday",
         [](OrvanService &s) { return s.GetPassengersToday(F); },
         "GetPassengersTodayECIF",
         {"fltn=QV5101"}},
        {"GetPassengersYesterday",
         [](OrvanService &s) { return s.GetPassengersYesterday(F); },
         "GetPassengersYesterdayECIF",
         {"fltn=QV5101"}},
        {"GetSeatView today", [](OrvanService &s) { return s.GetSeatView(F); }, "GetSeatView", {"fltn=QV5101"}},
        {"GetSeatViewYesterday",
         [](OrvanService &s) { return s.GetSeatViewYesterday(F); },
         "GetSeatViewYesterday",
         {"fltn=QV5101"}},
        {"GetFlightStatus", [](OrvanService &s) { return s.GetFlightStatus(F); }, "GetFlightStatus", {"fltn=QV5101"}},
        {"GetMeal", [](OrvanService &s) { return s.GetMeal(F); }, "GetMeal", {"fltn=QV5101"}},
        {"GetMeteo",
         [](OrvanService &s) { return s.GetMeteo(QStringLiteral("PEK,SHA")); },
         "GetMeteo",
         {"apts=PEK,SHA"}},
        {"GetFlightNotificationToday",
         [](OrvanService &s) { return s.GetFlightNotificationToday(F); },
         "SearchPlanFlightToday",
         {"fltn=QV5101"}},
        {"GetFlightNotificationHash",
         [](OrvanService &s) { return s.GetFlightNotificationHash(F); },
         "SearchPlanFlightHashToday",
         {"fltn=QV5101"}},
        {"GetDelayToday", [](OrvanService &s) { return s.GetDelayToday(); }, "GetDelayToday", {}},
        {"GetAptInfo", [](OrvanService &s) { return s.GetAptInfo(); }, "GetAptInfo", {}},
        {"GetPlistVersion", [](OrvanService &s) { return s.GetPlistVersion(); }, "GetPlistVersion", {}},
        {"SubmitPassengerUpgrade",
         [](OrvanService &s) { return s.SubmitPassengerUpgrade(QStringLiteral("a&b")); },
         "SubmitPassengerUpgradeInfo",
         {"input=a&b"}},
        {"SubmitFfpShopOrders drops ampersands",
         [](OrvanService &s) { return s.SubmitFfpShopOrders(QStringLiteral("a&b")); },
         "SubmitFfpShopOrders",
         {"input=ab"}},
        {"GetPassengerInfoVKDBToday1",
         [](OrvanService &s) { return s.GetPassengerInfoVKDBToday1(F); },
         "GetPassengerInfoVKDBToday",
         {"fltn=QV5101"}},
        {"GetAocFlightsByFltn1",
         [](OrvanService &s) { return s.GetAocFlightsByFltn1(F); },
         "GetFlightInfoSmapToday",
         {"fltn=QV5101"}},
        {"GetAocFlightsBySubFltn1",
         [](OrvanService &s) { return s.GetAocFlightsBySubFltn1(F); },
         "GetFlightInfoListToday",
         {"fltn=QV5101"}},
        {"GetPassengersTodayECIF1",
         [](OrvanService &s) { return s.GetPassengersTodayECIF1(F); },
         "GetPassengersSmapTodayECIF",
         {"fltn=QV5101"}},
        {"GetDataByFltnAndFltDate",
         [](OrvanService &s) { return s.GetDataByFltnAndFltDate(QStringLiteral("AnyOp"), F, D); },
         "AnyOp",
         {"fltn=QV5101", "fltdate=2014-03-07"}},
    };
}

// Both steps are needed: tzset makes the C library's local-time functions reread the changed TZ.
void setTimeZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

} // namespace

class TestOrvanService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // One simulator process serves the whole class and is reset before each test.
    SimProcess m_sim;
    // 2014-03-07 17:30 UTC: already the 8th in Shanghai.
    FixedClock m_clock{QDateTime(QDate(2014, 3, 7), QTime(17, 30), QTimeZone::utc())};

private slots:
    // Paths point at the temporary directory and defaults are reloaded before the simulator
    // becomes the main service.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_sim.useForMainService();
        // Installs the fixed clock so the date texts read its time. cleanupTestCase removes it
        // again before m_clock goes away with the object.
        Clock::setInstance(&m_clock);
        // Under UTC the fixed 17:30 UTC is still the 7th, which the date-type rows in cases rely
        // on.
        setTimeZone("UTC");
    }

    void cleanupTestCase() { Clock::setInstance(nullptr); }

    // Resetting before each test leaves requests() holding only that test's traffic, which is why
    // requestAsDecoded can expect exactly one request.
    void init() { QVERIFY(m_sim.reset()); }

    // The URL comes from settings when a service is constructed. useTestServer switches to a fixed
    // loopback URL. With the base URL cleared, a new instance falls back to an https address, and
    // the closing call points settings back at the simulator for later tests.
    void endpointsFromSettings()
    {
        OrvanService service;
        QCOMPARE(service.soapObject().ServiceURL(), m_sim.serviceUrl());
        QCOMPARE(service.soapObject().SOAPActionURL(), QStringLiteral("http://tempuri.org/"));
        service.useTestServer();
        QCOMPARE(service.soapObject().ServiceURL(), QStringLiteral("http://127.0.0.1:8663/dcjsonecif.asmx"));

        ServiceSettings::setBaseUrl(QString());
        OrvanService production;
        QVERIFY(production.soapObject().ServiceURL().startsWith(QStringLiteral("https://")));
        QVERIFY(production.soapObject().ServiceURL().endsWith(QStringLiteral("/DCJsonECIF.asmx")));
        m_sim.useForMainService();
    }

    void requestAsDecoded_data()
    {
        QTest::addColumn<int>("index");
        const auto all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }

    void requestAsDecoded()
    {
        QFETCH(int, index);
        const Case c = cases().at(index);
        OrvanService service;
        // The return value is ignored; only the request the simulator decoded is checked.
        c.call(service);

        const QJsonArray requests = m_sim.requests();
        QCOMPARE(requests.size(), 1);
        const QJsonObject req = requests.first().toObject();
        // The body must parse as XML, and the operation the simulator recorded must agree with the
        // one it read from the body.
        QVERIFY(req.value(QStringLiteral("wellFormed")).toBool());
        QCOMPARE(req.value(QStringLiteral("operation")).toString(), c.operation);
        QCOMPARE(req.value(QStringLiteral("bodyOperation")).toString(), c.operation);
        QCOMPARE(req.value(QStringLiteral("path")).toString(), QStringLiteral("/DCJsonECIF.asmx"));
        // The parameters are rebuilt in the order received, so a reordering on the wire fails the
        // comparison.
        QStringList params;
        for (const auto &p : req.value(QStringLiteral("params")).toArray())
            params << p.toObject().value(QStringLiteral("name")).toString() + QLatin1Char('=') +
                          p.toObject().value(QStringLiteral("value")).toString();
        QCOMPARE(params, c.params);
    }

    // For flight types 0, 1 and 2 the expected dates are the day before, the day itself and the
    // day after, taken from the local date of `now`. At 17:30 UTC, Shanghai (UTC+8) is already
    // 01:30 on the 8th, giving the 7th, 8th and 9th. At 02:00 UTC on 1 March both zones are on the
    // 1st, so type 0 crosses back to 28 February (2014 is not a leap year).
    void dateText_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("expected"); // flightType 0, 1, 2
        const QDateTime evening(QDate(2014, 3, 7), QTime(17, 30), QTimeZone::utc());
        const QDateTime monthStart(QDate(2014, 3, 1), QTime(2, 0), QTimeZone::utc());
        QTest::newRow("UTC") << QByteArray("UTC") << evening << QStringList{"2014-03-06", "2014-03-07", "2014-03-08"};
        QTest::newRow("Shanghai is a day ahead")
            << QByteArray("Asia/Shanghai") << evening << QStringList{"2014-03-07", "2014-03-08", "2014-03-09"};
        QTest::newRow("UTC month boundary")
            << QByteArray("UTC") << monthStart << QStringList{"2014-02-28", "2014-03-01", "2014-03-02"};
        QTest::newRow("Shanghai month boundary")
            << QByteArray("Asia/Shanghai") << monthStart << QStringList{"2014-02-28", "2014-03-01", "2014-03-02"};
        QTest::newRow("year end") << QByteArray("UTC") << QDateTime(QDate(2015, 1, 1), QTime(9, 0), QTimeZone::utc())
                                  << QStringList{"2014-12-31", "2015-01-01", "2015-01-02"};
    }

    void dateText()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, expected);
        setTimeZone(tz);
        m_clock.set(now);
        const QStringList got{OrvanService::ConvertTypeToDateStr(0), OrvanService::ConvertTypeToDateStr(1),
                              OrvanService::ConvertTypeToDateStr(2)};
        // Zone and clock are restored before QCOMPARE, because a failing comparison returns at
        // once and would leave both changed for the tests that follow.
        setTimeZone("UTC");
        m_clock.set(QDateTime(QDate(2014, 3, 7), QTime(17, 30), QTimeZone::utc()));
        QCOMPARE(got, expected);
    }

    // Reply text reaches the caller as it came.
    void resultRule()
    {
        OrvanService service;
        QCOMPARE(service.HelloWorld(), QStringLiteral("Hello World"));

        // The simulator's flight-number rules reach the caller unchanged.
        QCOMPARE(service.GetFlightInfoSmap(QStringLiteral("QV51A!"), 1), QStringLiteral("ERR:InvalidFlightNO"));
        QCOMPARE(service.GetFlightInfoSmap(QStringLiteral("QV9999"), 1), QStringLiteral("[]"));

        QVERIFY(m_sim.setFailure(QStringLiteral("GetAnnouncement"), QStringLiteral("fault")));
        // A SOAP fault yields a null string, whereas an empty result yields an empty but non-null
        // one, so a caller can tell them apart.
        const QString nil = service.GetAnnouncement();
        QVERIFY(nil.isNull());
        QVERIFY(m_sim.setFailure(QStringLiteral("GetAnnouncement"), QStringLiteral("empty")));
        const QString empty = service.GetAnnouncement();
        QVERIFY(!empty.isNull());
        QVERIFY(empty.isEmpty());
    }

    void fixtureFlightIsFound()
    {
        // The simulator's first flight, used as its number and the second value that
        // GetFlightInfoSmap takes.
        const auto flights = m_sim.flights();
        QVERIFY(!flights.isEmpty());
        OrvanService service;
        const QString reply = service.GetFlightInfoSmap(flights.first().first, flights.first().second);
        // The reply must be non-null, not "[]" and not an ERR text, and it must then parse as
        // JSON.
        QVERIFY2(!reply.isNull() && reply != QLatin1String("[]") && !reply.startsWith(QLatin1String("ERR")),
                 qPrintable(reply));
        QVERIFY(!QJsonDocument::fromJson(reply.toUtf8()).isNull());
    }

    void orderUploadResults()
    {
        const QString sheet = QStringLiteral(
            "{\"masters\":[{\"orderNo\":\"A1\",\"note\":\"x&y\"},{\"orderNo\":\"B2\"},{\"orderNo\":\"C3\"}]}");
        // The policy accepts the listed orders only; B2 is not listed.
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:A1,C3")));
        OrvanService service;
        const QJsonObject reply = QJsonDocument::fromJson(service.SubmitFlightOrders(sheet).toUtf8()).object();
        QCOMPARE(reply.value(QStringLiteral("resCode")).toString(), QStringLiteral("10000"));
        QStringList codes;
        for (const auto &r : reply.value(QStringLiteral("results")).toArray())
            codes << r.toObject().value(QStringLiteral("orderNo")).toString() + QLatin1Char(':') +
                         r.toObject().value(QStringLiteral("code")).toString();
        // Per-order codes come back in the sheet's order, with the unlisted B2 carrying a code
        // different from the accepted ones.
        QCOMPARE(codes, (QStringList{"A1:10000", "B2:20001", "C3:10000"}));

        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("reject")));
        // Under "reject" the rejection text itself is returned as the result.
        QCOMPARE(service.SubmitFeedback(QStringLiteral("[]")), QStringLiteral("提交失败:模拟拒绝"));
        const QJsonObject meal =
            QJsonDocument::fromJson(service.SubmitMealList(QStringLiteral("{}"), QStringLiteral("P1")).toUtf8())
                .object();
        QCOMPARE(meal.value(QStringLiteral("v_Code")).toInt(), 0);

        // The last three uploads are, in call order, this test's SubmitFlightOrders,
        // SubmitFeedback and SubmitMealList, so the third from last is the order sheet.
        const QList<QJsonObject> files = m_sim.recordedUploads();
        QVERIFY(files.size() >= 3);
        const QJsonObject first = files.at(files.size() - 3);
        QCOMPARE(first.value(QStringLiteral("operation")).toString(), QStringLiteral("SubmitFlightOrders"));
        const QJsonObject param = first.value(QStringLiteral("params")).toArray().first().toObject();
        QCOMPARE(param.value(QStringLiteral("name")).toString(), QStringLiteral("input"));
        // The copy is needed because remove works in place and sheet is const; "x&y" is thus
        // expected to arrive as "xy".
        QCOMPARE(param.value(QStringLiteral("value")).toString(), QString(sheet).remove(QLatin1Char('&')));
    }
};

// No GUI is needed, but the client's calls run over the core event loop.
QTEST_GUILESS_MAIN(TestOrvanService)
#include "tst_orvanservice.moc"
