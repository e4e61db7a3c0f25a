// The simulator's own behaviour that the client tests do not reach: start-up options, the supplies and
// in-flight order services, upload recording and malformed requests.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "sync/soap/HttpClient.h"
#include "sync/soap/SOAPObject.h"
#include "tests/support/SimProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Builds a raw SOAP 1.1 POST by hand, with the SOAPAction header set from action, so a test can
// send bodies that SOAPObject would never produce, such as malformed XML. It returns
// HttpClient::send's response unchanged, including status and received flag.
HttpResponse post(const QString &url, const QString &action, const QString &body)
{
    HttpRequest request;
    request.url = url;
    request.body = body.toUtf8();
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", action.toUtf8()}};
    return HttpClient::send(request);
}

// Wraps inner in a SOAP 1.1 envelope and body. inner goes in through arg with no escaping, which
// lets a test pass broken markup such as a<b straight through to the simulator.
QString envelope(const QString &inner)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>%1</soap:Body>"
                          "</soap:Envelope>")
        .arg(inner);
}

} // namespace

// Most tests share one simulator process, started once in initTestCase and reset before each test.
// The start-up option tests launch their own SimProcess, because those options can only be given
// on the command line.
class TestVakoSim : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Shared simulator. Failure modes and upload policies set by one test are cleared by the reset
    // in init, so they cannot reach the next test.
    SimProcess m_sim;

private slots:
    // The home folder is pointed at the temporary directory before user defaults are reloaded, so
    // the defaults are read from and written to the temporary home. The simulator starts only
    // after that; if it fails, its errorString becomes the failure message.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    }

    // A failed reset fails the test at once rather than letting it run against leftover modes or
    // recorded requests.
    void init() { QVERIFY(m_sim.reset()); }

    // Runs the binary named by the VAKO_SIM environment variable directly, waiting up to 10000 ms.
    // Every start-up option, control path and failure mode name must appear somewhere in the help
    // text on standard output.
    void helpDocumentsEveryOption()
    {
        QProcess p;
        p.start(qEnvironmentVariable("VAKO_SIM"), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(10000));
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *word : {"--port",         "--https-port", "--host",        "--ca-out",
                                 "--data",         "--today",      "--record",      "--fail",
                                 "--uploads",      "/_sim/fail",   "/_sim/uploads", "/_sim/reset",
                                 "/_sim/requests", "delay",        "http500",       "fault",
                                 "badxml",         "badjson",      "err",           "empty",
                                 "hostbusy",       "reject-sheet", "--watch-stdin", "--remove-at-exit"})
            QVERIFY2(help.contains(QLatin1String(word)), word);
    }

    // A second simulator takes its failure mode, upload policy, day and HTTPS setting at start-up,
    // instead of through control requests.
    void startupOptions()
    {
        SimProcess sim;
        QVERIFY2(sim.start({QStringLiteral("--fail"), QStringLiteral("GetSeatView=hostbusy"),
                            QStringLiteral("--uploads"), QStringLiteral("reject-sheet"), QStringLiteral("--today"),
                            QStringLiteral("2024-05-01"), QStringLiteral("--https-port"), QStringLiteral("-1")}),
                 qPrintable(sim.errorString()));
        // An HTTPS port of -1 turns HTTPS off: the reported port is 0 and no CA file is written.
        QCOMPARE(sim.httpsPort(), 0);
        QVERIFY(sim.caFile().isEmpty());
        // Each flight line printed at start-up must read "flight <number> day YYYY-MM-DD", and the
        // day given by --today must appear among them. The non-empty check keeps the loop from
        // passing vacuously.
        static const QRegularExpression line(QStringLiteral("^flight \\S+ day \\d{4}-\\d{2}-\\d{2}$"));
        QVERIFY(!sim.flightLines().isEmpty());
        for (const QString &l : sim.flightLines())
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
        QVERIFY(sim.flightLines().join(QLatin1Char('\n')).contains(QStringLiteral("2024-05-01")));

        SOAPObject soap;
        soap.setServiceURL(sim.serviceUrl());
        // GetSeatView=hostbusy, given at start-up, is already in force for the first request.
        QCOMPARE(
            soap.SendSOAPMessage(QStringLiteral("GetSeatView"), {{QStringLiteral("fltn"), QStringLiteral("QV5101")}}, 0)
                .toString(),
            QStringLiteral("HostBusy"));
        // With the reject-sheet upload policy active, a flight order submission with one master
        // still returns resCode 20000 and an empty results array.
        const QJsonObject orders =
            QJsonDocument::fromJson(
                soap.SendSOAPMessage(QStringLiteral("SubmitFlightOrders"),
                                     {{QStringLiteral("input"), QStringLiteral("{\"masters\":[{\"orderNo\":\"A\"}]}")}},
                                     0)
                    .toString()
                    .toUtf8())
                .object();
        QCOMPARE(orders.value(QStringLiteral("resCode")).toString(), QStringLiteral("20000"));
        QCOMPARE(orders.value(QStringLiteral("results")).toArray().size(), 0);
    }

    // Each row is an argument list that the simulator must refuse at start-up: an unknown
    // operation, a mode with no operation before '=', an unknown upload policy, and a day not
    // written as YYYY-MM-DD.
    void badStartupOptionsAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown mode") << QStringList{"--fail", "HelloWorld=sometimes"};
        QTest::newRow("fail without operation") << QStringList{"--fail", "hostbusy"};
        QTest::newRow("unknown policy") << QStringList{"--uploads", "maybe"};
        QTest::newRow("bad day") << QStringList{"--today", "01.05.2024"};
    }

    void badStartupOptionsAreRefused()
    {
        QFETCH(QStringList, args);
        SimProcess sim;
        // start, given 10000 ms, must report failure for each of these argument lists.
        QVERIFY(!sim.start(args, 10000));
    }

    // Control requests with an unknown operation or an unknown policy are refused. "*" applies a
    // mode to every operation, and a later mode set for GetProduct alone replaces it for that
    // operation. Setting "*" back to none brings back normal answers, as the HelloWorld reply
    // shows.
    void badControlRequestsAreRefused()
    {
        QVERIFY(!m_sim.setFailure(QStringLiteral("HelloWorld"), QStringLiteral("sometimes")));
        QVERIFY(!m_sim.setUploadPolicy(QStringLiteral("maybe")));
        QVERIFY(m_sim.setFailure(QStringLiteral("*"), QStringLiteral("err:Down")));
        SOAPObject soap;
        soap.setServiceURL(m_sim.serviceUrl());
        // The err mode puts its text after "ERR:", so err:Down is answered as ERR:Down.
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("GetProduct"), {}, 0).toString(), QStringLiteral("ERR:Down"));
        QVERIFY(m_sim.setFailure(QStringLiteral("GetProduct"), QStringLiteral("nodata")));
        // nodata answers with an empty JSON array.
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("GetProduct"), {}, 0).toString(), QStringLiteral("[]"));
        QVERIFY(m_sim.setFailure(QStringLiteral("*"), QStringLiteral("none")));
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));
    }

    // The input a<b is not well-formed XML. The simulator must answer with HTTP 500 and a SOAP
    // fault, log the request as not well formed, and record nothing as an upload.
    void malformedRequestGetsFault()
    {
        const HttpResponse r =
            post(m_sim.serviceUrl(), QStringLiteral("http://tempuri.org/SubmitFeedback"),
                 envelope(QStringLiteral("<SubmitFeedback xmlns=\"http://tempuri.org/\"><input>a<b</input>"
                                         "</SubmitFeedback>")));
        QVERIFY(r.received);
        QCOMPARE(r.status, 500);
        QVERIFY(SOAPObject::IsFailure(r.text()));
        const QJsonObject req = m_sim.lastRequest();
        QVERIFY(!req.value(QStringLiteral("wellFormed")).toBool());
        QVERIFY(m_sim.recordedUploads().isEmpty());
    }

    // For an operation the simulator does not know, SendSOAPMessage returns an invalid QVariant,
    // and the simulator logs that it replied with status 500.
    void unknownOperationIsFault()
    {
        SOAPObject soap;
        soap.setServiceURL(m_sim.serviceUrl());
        QVERIFY(!soap.SendSOAPMessage(QStringLiteral("NoSuchOperation"), {}, 0).isValid());
        QCOMPARE(m_sim.lastRequest().value(QStringLiteral("replyStatus")).toInt(), 500);
    }

    // The supplies service sits on its own path. IF03 must answer inside IF03Response/IF03Result
    // with a JSON object, and the logged request must carry service "supplies" and ProvideNum as
    // its first parameter.
    void suppliesService()
    {
        const QString url = m_sim.baseUrl() + QStringLiteral("/JGP/AirMeals/Service.asmx");
        const HttpResponse r =
            post(url, QStringLiteral("http://tempuri.org/IF03"),
                 envelope(QStringLiteral("<IF03 xmlns=\"http://tempuri.org/\"><ProvideNum>20240501000001"
                                         "</ProvideNum><v_Code>0</v_Code><v_Msg>0</v_Msg></IF03>")));
        QCOMPARE(r.status, 200);
        QVERIFY(!SOAPObject::IsFailure(r.text()));
        QVERIFY(
            r.text().contains(QStringLiteral("<soap:Body><IF03Response xmlns=\"http://tempuri.org/\"><IF03Result>")));
        const QString json = SOAPObject::GetResultInXMLString(r.text(), 0).toString();
        QVERIFY2(QJsonDocument::fromJson(json.toUtf8()).isObject(), qPrintable(json));
        const QJsonObject req = m_sim.lastRequest();
        QCOMPARE(req.value(QStringLiteral("service")).toString(), QStringLiteral("supplies"));
        QCOMPARE(
            req.value(QStringLiteral("params")).toArray().first().toObject().value(QStringLiteral("value")).toString(),
            QStringLiteral("20240501000001"));

        // IF02 on the JGPV2 path carries a nested IF02 element inside Data. The reply reports
        // v_Code 1, and the last recorded upload keeps that inner XML as the value of its first
        // parameter.
        const HttpResponse r2 = post(
            m_sim.baseUrl() + QStringLiteral("/JGPV2/AirMeals/Service.asmx"), QStringLiteral("http://tempuri.org/IF02"),
            envelope(QStringLiteral("<IF02 xmlns=\"http://tempuri.org/\"><Data><IF02 xmlns=\"\">"
                                    "<ProCode>P1</ProCode></IF02></Data><v_Code>0</v_Code>"
                                    "<v_Msg>0</v_Msg></IF02>")));
        QVERIFY(r2.text().contains(QStringLiteral("<v_Code>1</v_Code>")));
        const QList<QJsonObject> files = m_sim.recordedUploads();
        QVERIFY(!files.isEmpty());
        const QJsonObject rec = files.last();
        QCOMPARE(rec.value(QStringLiteral("operation")).toString(), QStringLiteral("IF02"));
        QVERIFY(rec.value(QStringLiteral("params"))
                    .toArray()
                    .first()
                    .toObject()
                    .value(QStringLiteral("value"))
                    .toString()
                    .contains(QStringLiteral("<ProCode>P1</ProCode>")));
    }

    // The accept:N2 upload policy accepts only order N2. The reply gives each order its own code:
    // 20001 for N1 and 10000 for N2. The overall resCode is still 10000.
    void orderServiceAnswersPerOrder()
    {
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:N2")));
        const HttpResponse r = post(
            m_sim.baseUrl() + QStringLiteral("/airvendservice/services/flightOrderReceive"), QStringLiteral("receive"),
            envelope(QStringLiteral("<ns:receive xmlns:ns=\"http://airvend.example/\"><request xmlns=\"\"><masters>"
                                    "<orderNo>N1</orderNo></masters><masters><orderNo>N2</orderNo></masters></request>"
                                    "</ns:receive>")));
        const QString text = r.text();
        QVERIFY2(text.contains(QStringLiteral("<resCode>10000</resCode>")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("<code>20001</code><msg>拒绝</msg><orderNo>N1</orderNo>")));
        QVERIFY(text.contains(QStringLiteral("<code>10000</code><msg>成功</msg><orderNo>N2</orderNo>")));
        QVERIFY(text.contains(QStringLiteral("<soap:Body><receiveResponse")));
    }
};

// QTEST_GUILESS_MAIN builds a non-GUI application object, which is enough for process and HTTP
// tests.
QTEST_GUILESS_MAIN(TestVakoSim)
#include "tst_vakosim.moc"
