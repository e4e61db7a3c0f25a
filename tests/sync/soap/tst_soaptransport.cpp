// The SOAP transport and HTTP client against the bundled simulator over real HTTP and HTTPS.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "sync/soap/HttpClient.h"
#include "sync/soap/SOAPObject.h"
#include "sync/soap/ServiceSettings.h"
#include "sync/upload/OrderServiceXml.h"
#include "tests/support/SimProcess.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// Runs the SOAP client and the HTTP client against one simulator process shared by every test
// function. It reaches into the simulator's recorded requests to check what went on the wire, and
// into its failure settings to shape the replies.
class TestSoapTransport : public QObject
{
    Q_OBJECT

private:
    SOAPObject transport(bool https = false) const
    {
        SOAPObject soap;
        soap.setServiceURL(m_sim.serviceUrl(https));
        soap.setSOAPActionURL(QStringLiteral("http://tempuri.org/"));
        return soap;
    }

    // The home directory for the run. AppPaths points at it, so settings written by the tests stay
    // out of the real user's directory, and QTemporaryDir removes it when the test object goes.
    QTemporaryDir m_home;
    // A single simulator serves all tests. Its recorded requests and failure modes carry over
    // between tests unless init resets them.
    SimProcess m_sim;

private slots:
    // Runs once before any test. The home must be set before the defaults are reloaded, so that
    // they are read from the temporary directory, and both happen before the simulator starts.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    }

    // Runs before each test function and each data row. The tests that expect an empty request
    // log, such as noServiceUrlSendsNothing, rely on reset here. An override of 0 means no
    // override: the timeouts test shows effectiveTimeoutMs(95) giving 95000 in that state.
    void init()
    {
        QVERIFY(m_sim.reset());
        m_sim.useForMainService();
        ServiceSettings::setTimeoutOverrideMs(0);
    }

    // The parameters are given as b, input, a, which is not sorted order, so the checks below show
    // that the envelope keeps the caller's order. The value mixes CJK text with the characters XML
    // must escape.
    void envelopeAsTheServiceReadsIt()
    {
        SOAPObject soap = transport();
        const QString value = QStringLiteral("旅客<满意> & \"好\"");
        const QVariant result = soap.SendSOAPMessage(QStringLiteral("SubmitFeedback"),
                                                     {{QStringLiteral("b"), QStringLiteral("2")},
                                                      {QStringLiteral("input"), value},
                                                      {QStringLiteral("a"), QStringLiteral("1")}},
                                                     SOAPObject::ResultText);
        // ResultText returns the text of the operation's result element; for SubmitFeedback the
        // simulator answers OK.
        QCOMPARE(result.toString(), QStringLiteral("OK"));

        const QJsonObject req = m_sim.lastRequest(QStringLiteral("SubmitFeedback"));
        QVERIFY(req.value(QStringLiteral("wellFormed")).toBool());
        QCOMPARE(req.value(QStringLiteral("bodyOperation")).toString(), QStringLiteral("SubmitFeedback"));
        QCOMPARE(req.value(QStringLiteral("bodyNamespace")).toString(), QStringLiteral("http://tempuri.org/"));
        // The device serial number goes in the SOAP header from ServiceSettings, and it must be
        // non-empty, so an empty header cannot pass as a match.
        QCOMPARE(req.value(QStringLiteral("deviceSN")).toString(), ServiceSettings::deviceSN());
        QVERIFY(!ServiceSettings::deviceSN().isEmpty());
        const QJsonArray params = req.value(QStringLiteral("params")).toArray();
        // Exactly three parameters, and positions 0 and 2 keep the caller's b-then-a order.
        QCOMPARE(params.size(), 3);
        QCOMPARE(params.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("b"));
        QCOMPARE(params.at(1).toObject().value(QStringLiteral("value")).toString(), value);
        QCOMPARE(params.at(2).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("a"));

        const QJsonObject headers = req.value(QStringLiteral("headers")).toObject();
        // The SOAPAction header is the action base with the operation name appended.
        QCOMPARE(headers.value(QStringLiteral("soapaction")).toString(),
                 QStringLiteral("http://tempuri.org/SubmitFeedback"));
        QCOMPARE(headers.value(QStringLiteral("content-type")).toString(), QStringLiteral("text/xml; charset=utf-8"));
        // UTF-8 bytes, not characters.
        const QString body = req.value(QStringLiteral("body")).toString();
        // Content-Length counts UTF-8 bytes. Each CJK character is one UTF-16 unit but three UTF-8
        // bytes, so the five in the value give 15 bytes for 5 characters, and the next check makes
        // sure the two counts really differ.
        QCOMPARE(headers.value(QStringLiteral("content-length")).toString().toLongLong(), body.toUtf8().size());
        QVERIFY(body.toUtf8().size() > body.size());
        // bodyBytes is the simulator's own count of what arrived. Matching it shows that no bytes
        // were lost or added in transit.
        QCOMPARE(req.value(QStringLiteral("bodyBytes")).toInteger(), body.toUtf8().size());

        // The body on the wire equals envelope() called with the same arguments byte for byte, so
        // envelope() predicts a request exactly without sending it.
        QCOMPARE(body, QString::fromUtf8(soap.envelope(QStringLiteral("SubmitFeedback"),
                                                       {{QStringLiteral("b"), QStringLiteral("2")},
                                                        {QStringLiteral("input"), value},
                                                        {QStringLiteral("a"), QStringLiteral("1")}})));
        // The fixed prefix: the XML declaration, the three namespace bindings, then the header
        // carrying DeviceSoapHeader ahead of the body.
        QVERIFY(body.startsWith(QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<soap:Header><DeviceSoapHeader xmlns=\"http://tempuri.org/\"><DeviceSN>")));
        // The one XML escaper of every request body also writes quotes as entities: the same text to a parser.
        QVERIFY(body.contains(QStringLiteral("<input>旅客&lt;满意&gt; &amp; &quot;好&quot;</input>")));
        // The operation element closes last, followed directly by the Body and the Envelope.
        QVERIFY(body.endsWith(QStringLiteral("</SubmitFeedback></soap:Body></soap:Envelope>")));
    }

    // A request whose body would hold a character that XML cannot hold never leaves: the call fails as one
    // without a reply does. Whatever XML can hold goes out, and libxml2 reads the text back as it was.
    void textXmlCannotHoldIsNeverSent_data()
    {
        // Each row gives one piece of text and whether the call should reach the simulator at all.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        // Wraps raw UTF-16 code units between a and b, so the character under test sits inside the
        // text rather than at an edge. Using char16_t allows unpaired surrogate halves.
        const auto units = [](std::initializer_list<char16_t> codes) {
            QString s = QStringLiteral("a");
            for (const char16_t c : codes)
                s += QChar(c);
            return s + QStringLiteral("b");
        };
        // The rows up to "U+FFFE between pairs" hold what XML 1.0 cannot carry: C0 controls other
        // than tab, line feed and carriage return, U+FFFE and U+FFFF, and surrogate halves without
        // a partner.
        QTest::newRow("NUL") << units({0x0000}) << false;
        QTest::newRow("bell") << units({0x0007}) << false;
        QTest::newRow("vertical tab") << units({0x000B}) << false;
        QTest::newRow("U+001F") << units({0x001F}) << false;
        QTest::newRow("U+FFFE") << units({0xFFFE}) << false;
        QTest::newRow("U+FFFF") << units({0xFFFF}) << false;
        QTest::newRow("lone high half") << units({0xD842}) << false;
        QTest::newRow("lone low half") << units({0xDFB7}) << false;
        // Both halves are present but reversed, so neither forms a pair and each counts as lone.
        QTest::newRow("halves in the wrong order") << units({0xDFB7, 0xD842}) << false;
        // Two valid pairs surround U+FFFE, which checks that the scan still finds a bad unit after
        // stepping over pairs.
        QTest::newRow("U+FFFE between pairs") << units({0xD842, 0xDFB7, 0xFFFE, 0xD842, 0xDFB7}) << false;
        // Tab, line feed and carriage return are the only C0 controls XML allows, so these rows
        // must go out.
        QTest::newRow("tab and line feed") << units({0x0009, 0x000A}) << true;
        QTest::newRow("carriage return") << units({0x000D}) << true;
        QTest::newRow("CR LF, tab") << units({0x000D, 0x000A, 0x0009}) << true;
        // D842 DFB7 combine to U+20BB7 and D83D DE00 to U+1F600, both valid characters outside the
        // BMP.
        QTest::newRow("pairs") << units({0xD842, 0xDFB7, 0xD83D, 0xDE00}) << true;
        // U+FFFD, private use U+E000, DEL and NEL are all XML characters, though unusual ones.
        QTest::newRow("U+FFFD, U+E000, U+007F, U+0085") << units({0xFFFD, 0xE000, 0x007F, 0x0085}) << true;
        // Markup characters are not refused; they are escaped and must read back unchanged.
        QTest::newRow("markup") << QStringLiteral(R"(<a href="x">&amp;</a>'<&)") << true;
    }
    void textXmlCannotHoldIsNeverSent()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        // Kind 0 asks for the result as text, as the resultKinds rows show.
        SOAPObject soap = transport();
        const QVariant result =
            soap.SendSOAPMessage(QStringLiteral("SubmitFeedback"), {{QStringLiteral("input"), text}}, 0);
        // The request log is read right after the synchronous call returns, so an empty log means
        // nothing reached the simulator.
        const QJsonArray requests = m_sim.requests();
        if (!sent) {
            // A refused body gives the same invalid QVariant as a call that got no reply.
            QVERIFY(!result.isValid());
            QVERIFY(requests.isEmpty());
            return;
        }
        QCOMPARE(result.toString(), QStringLiteral("OK"));
        QCOMPARE(requests.size(), 1);
        const QJsonObject request = requests.first().toObject();
        const QString body = request.value(QStringLiteral("body")).toString();
        // The simulator's byte count matches the body's UTF-8 length, so multi-byte and
        // supplementary characters arrived whole.
        QCOMPARE(request.value(QStringLiteral("bodyBytes")).toInteger(), body.toUtf8().size());
        // The body is parsed independently of the sender, walking root, soap:Body, SubmitFeedback,
        // then input. A failed parse prints the body.
        const OrderServiceXml::Doc doc = OrderServiceXml::parse(body);
        QVERIFY2(doc, qPrintable(body));
        _xmlNode *operation = OrderServiceXml::firstChild(
            OrderServiceXml::firstChild(OrderServiceXml::root(doc), "soap:Body"), "SubmitFeedback");
        QCOMPARE(OrderServiceXml::childText(operation, "input"), text);
    }

    // Bytes handed to the client as they are: an XML body that is not UTF-8 is not sent either, and the error
    // names the body as the reason.
    void xmlBodyNotUtf8IsNeverSent_data()
    {
        // The value is raw bytes spliced into the body, so no QString conversion can repair or
        // reject it first.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("sent");
        // ED A0 80 is U+D800 written as if it were a scalar value, which UTF-8 forbids.
        QTest::newRow("surrogate half written out") << QByteArray("a\xED\xA0\x80z") << false;
        // E4 B8 starts a three-byte sequence and lacks its last byte.
        QTest::newRow("cut sequence") << QByteArray("a\xE4\xB8z") << false;
        // C0 80 is an overlong two-byte form of NUL.
        QTest::newRow("overlong NUL") << QByteArray("a\xC0\x80z") << false;
        // FF never occurs in UTF-8.
        QTest::newRow("byte FF") << QByteArray("a\xFFz") << false;
        // EF BF BE is valid UTF-8, but U+FFFE is not an XML character, so this row is refused too.
        QTest::newRow("U+FFFE") << QByteArray("a\xEF\xBF\xBEz") << false;
        // F0 A0 AE B7 is U+20BB7 and EF BF BD is U+FFFD: valid UTF-8 and valid XML, so this row
        // goes out.
        QTest::newRow("U+20BB7 and U+FFFD") << QByteArray("a\xF0\xA0\xAE\xB7\xEF\xBF\xBDz") << true;
    }
    void xmlBodyNotUtf8IsNeverSent()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, sent);
        // HttpClient is called directly, bypassing SOAPObject, so the checks apply to the client's
        // last step before the wire.
        HttpRequest request;
        request.url = m_sim.serviceUrl();
        // envelope() is built with a placeholder, then the raw bytes replace it in the byte array.
        // QByteArray::replace changes every occurrence, and the placeholder occurs once.
        request.body =
            transport()
                .envelope(QStringLiteral("SubmitFeedback"), {{QStringLiteral("input"), QStringLiteral("VALUE")}})
                .replace("<input>VALUE</input>", "<input>" + value + "</input>");
        request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                           {"SOAPAction", "http://tempuri.org/SubmitFeedback"}};
        const HttpResponse response = HttpClient::send(request);
        // received is false exactly when nothing went out, and the log count below agrees.
        QCOMPARE(response.received, sent);
        QCOMPARE(m_sim.requests().size(), sent ? 1 : 0);
        if (sent) {
            QVERIFY2(response.error.isEmpty(), qPrintable(response.error));
            // The simulator decoded the first parameter to the same text as QString::fromUtf8 of
            // the bytes sent.
            QCOMPARE(m_sim.lastRequest().value(QStringLiteral("params")).toArray().at(0)["value"].toString(),
                     QString::fromUtf8(value));
        } else {
            // The refusal says why, for whoever logs the failed call.
            QVERIFY2(response.error.contains(QLatin1String("XML")), qPrintable(response.error));
        }
    }

    // With no parameters the operation element is an empty start and end tag pair carrying the
    // default namespace, not a self-closing tag.
    void operationWithoutParametersHasEmptyElement()
    {
        SOAPObject soap = transport();
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, SOAPObject::ResultText).toString(),
                 QStringLiteral("Hello World"));
        const QString body = m_sim.lastRequest(QStringLiteral("HelloWorld")).value(QStringLiteral("body")).toString();
        QVERIFY(body.contains(
            QStringLiteral("<soap:Body><HelloWorld xmlns=\"http://tempuri.org/\"></HelloWorld></soap:Body>")));
    }

    void namespaceDefaultsToPlaceholder()
    {
        SOAPObject soap;
        soap.setServiceURL(m_sim.serviceUrl());
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));
        QCOMPARE(m_sim.lastRequest().value(QStringLiteral("soapAction")).toString(),
                 QStringLiteral("http://tempuri.org/HelloWorld"));

        // Changing the base on the same object changes both the SOAPAction header and the
        // namespace of the body element. Only the recorded request is checked, not the reply.
        soap.setSOAPActionURL(QStringLiteral("https://ws.example/"));
        soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0);
        const QJsonObject req = m_sim.lastRequest();
        QCOMPARE(req.value(QStringLiteral("soapAction")).toString(), QStringLiteral("https://ws.example/HelloWorld"));
        QCOMPARE(req.value(QStringLiteral("bodyNamespace")).toString(), QStringLiteral("https://ws.example/"));
    }

    // Without setServiceURL both send variants return nil, and the log stays empty, so neither
    // tries any default address.
    void noServiceUrlSendsNothing()
    {
        SOAPObject soap;
        QVERIFY(!soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).isValid());
        QVERIFY(!soap.SendSOAPMessage1(QStringLiteral("HelloWorld"), {}, 0).isValid());
        QCOMPARE(m_sim.requests().size(), 0);
    }

    // SendSOAPMessage1 ignores the service URL. The reply still comes from the simulator, which
    // init set with useForMainService, at the path /DCJsonECIF.asmx.
    void fixedEndpointIgnoresServiceUrl()
    {
        SOAPObject soap;
        soap.setServiceURL(QStringLiteral("http://127.0.0.1:9/nowhere.asmx"));
        QCOMPARE(soap.SendSOAPMessage1(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));
        QCOMPARE(m_sim.lastRequest().value(QStringLiteral("path")).toString(), QStringLiteral("/DCJsonECIF.asmx"));
    }

    // seconds is the time-out through the configurable service, and fixedSeconds the one through
    // SendSOAPMessage1's endpoint.
    void timeouts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("fixedSeconds");
        // EcifFfp and SubmitMealList operations get 95 s on the configurable service. The V2 row
        // shows that SubmitMealList also matches as a prefix.
        QTest::newRow("passengers EcifFfp") << "GetPassengersSmapEcifFfp" << 95 << 20;
        QTest::newRow("recycling sheet") << "SubmitMealList" << 95 << 20;
        QTest::newRow("recycling sheet prefix") << "SubmitMealListV2" << 95 << 20;
        // The ECIF rows are the reverse: 95 s only on the fixed endpoint and 20 s on the
        // configurable one.
        QTest::newRow("ECIF is not EcifFfp") << "GetPassengersSmapECIF" << 20 << 95;
        QTest::newRow("today ECIF") << "GetPassengersSmapTodayECIF" << 20 << 95;
        // A lowercase ecifffp matches neither list, so matching is case-sensitive and falls back
        // to 20 s on both.
        QTest::newRow("case matters") << "GetPassengersSmapecifffp" << 20 << 20;
        QTest::newRow("plain") << "HelloWorld" << 20 << 20;
        QTest::newRow("meal list download") << "GetMealList" << 20 << 20;
    }

    // effectiveTimeoutMs turns seconds into milliseconds unless an override is set. Without one,
    // 95 gives 95000; with 750 set, any row gives 750. The override stays until init clears it for
    // the next row.
    void timeouts()
    {
        QFETCH(QString, operation);
        QFETCH(int, seconds);
        QFETCH(int, fixedSeconds);
        QCOMPARE(SOAPObject::timeoutForOperation(operation), seconds);
        QCOMPARE(SOAPObject::fixedEndpointTimeoutForOperation(operation), fixedSeconds);
        QCOMPARE(SOAPObject::effectiveTimeoutMs(seconds), qint64(seconds) * 1000);
        ServiceSettings::setTimeoutOverrideMs(750);
        QCOMPARE(SOAPObject::effectiveTimeoutMs(seconds), qint64(750));
    }

    // The simulator holds its HelloWorld reply for the delay given, and the 800 ms override makes
    // the client give up first.
    void delayPastTimeoutIsNil()
    {
        QVERIFY(m_sim.setFailure(QStringLiteral("HelloWorld"), QStringLiteral("delay:4")));
        ServiceSettings::setTimeoutOverrideMs(800);
        SOAPObject soap = transport();
        // Nil: the answer that the simulator sends once its delay is over would be "Hello World".
        QVERIFY(!soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).isValid());

        // A delay within the time-out is only slow.
        QVERIFY(m_sim.setFailure(QStringLiteral("HelloWorld"), QStringLiteral("delay:1")));
        // The same client now waits 5000 ms, which outlasts the shorter delay, so the reply
        // arrives.
        ServiceSettings::setTimeoutOverrideMs(5000);
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));

        // The simulator records the abandoned request when its delay ends; wait for it here, so that it
        // does not land among a later test's requests.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.requests().size(), 2, 8000);
    }

    // nil rows must give an invalid QVariant: HTTP errors, SOAP 1.1 and 1.2 faults under any
    // prefix, broken XML and an empty body. The other rows are results the transport passes on as
    // text, including server error strings, HostBusy and malformed JSON, whose contents it does
    // not judge.
    void failureModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("nil");
        QTest::addColumn<QString>("result");
        QTest::newRow("http 500, not XML") << "http500" << true << QString();
        QTest::newRow("soap fault, status 500") << "fault" << true << QString();
        QTest::newRow("fault under another prefix") << "fault-prefix" << true << QString();
        QTest::newRow("SOAP 1.2 fault, status 500") << "fault12" << true << QString();
        QTest::newRow("malformed XML") << "badxml" << true << QString();
        QTest::newRow("empty body") << "emptybody" << true << QString();
        // An empty result is a valid QVariant holding an empty but non-null string, distinct from
        // nil.
        QTest::newRow("empty result is not a failure") << "empty" << false << "";
        QTest::newRow("no data") << "nodata" << false << "[]";
        QTest::newRow("server error text") << "err" << false << "ERR:SimulatedFailure";
        QTest::newRow("server error own text") << "err:InvalidFlightNO" << false << "ERR:InvalidFlightNO";
        QTest::newRow("malformed JSON passed on") << "badjson" << false << "{\"broken\": [1, 2";
        QTest::newRow("host busy") << "hostbusy" << false << "HostBusy";
    }

    void failureModes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, nil);
        QFETCH(QString, result);
        QVERIFY(m_sim.setFailure(QStringLiteral("GetSeatView"), mode));
        SOAPObject soap = transport();
        const QVariant v = soap.SendSOAPMessage(QStringLiteral("GetSeatView"),
                                                {{QStringLiteral("fltn"), QStringLiteral("QV5101")},
                                                 {QStringLiteral("fltdate"), QStringLiteral("2024-05-01")}},
                                                SOAPObject::ResultText);
        // Validity and null-ness are both compared, so an empty result cannot pass for nil, nor
        // nil for an empty result.
        QCOMPARE(!v.isValid(), nil);
        QCOMPARE(v.toString().isNull(), nil);
        if (!nil)
            QCOMPARE(v.toString(), result);
        // Other operations are untouched.
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));
    }

    // A reply that would expand to gigabytes, or that is larger than any real one, is refused; a large real
    // result past the XML parser's own 10 MB cap on one text is read.
    void oversizedReplies_data()
    {
        // The entity bomb must be refused before it expands. The 12 MB row must be read in full,
        // and the 70 MB row refused by the reply cap.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("nil");
        QTest::newRow("nested entities") << "entitybomb" << true;
        QTest::newRow("12 MB result") << "pad:12" << false;
        QTest::newRow("70 MB reply") << "pad:70" << true;
    }
    void oversizedReplies()
    {
        QFETCH(QString, mode);
        QFETCH(bool, nil);
        QVERIFY(m_sim.setFailure(QStringLiteral("GetSeatView"), mode));
        SOAPObject soap = transport();
        const QVariant v = soap.SendSOAPMessage(QStringLiteral("GetSeatView"),
                                                {{QStringLiteral("fltn"), QStringLiteral("QV5101")},
                                                 {QStringLiteral("fltdate"), QStringLiteral("2024-05-01")}},
                                                SOAPObject::ResultText);
        QCOMPARE(!v.isValid(), nil);
        if (!nil) {
            // 12 × 1024 × 1024 is 12,582,912 characters, well past the parser's 10 MB limit on one
            // text node, so that limit is not what governs here.
            QVERIFY(v.toString().size() > 12 * 1024 * 1024);
            QVERIFY(v.toString().trimmed().startsWith(QLatin1Char('[')));
        }
    }

    // The 70 MB reply comes compressed, so only reading it shows its size: reading stops at the cap, not at
    // the end of the reply.
    void readingStopsAtTheCap()
    {
        // HttpClient is used directly so the size flags and byte count are visible. The long
        // time-out keeps a slow transfer from ending the read before the cap does.
        QVERIFY(m_sim.setFailure(QStringLiteral("GetSeatView"), QStringLiteral("pad:70")));
        HttpRequest request;
        request.url = m_sim.serviceUrl();
        request.timeoutMs = 60000;
        request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                           {"SOAPAction", "http://tempuri.org/GetSeatView"}};
        request.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                       "<GetSeatView xmlns=\"http://tempuri.org/\"><fltn>QV5101</fltn><fltdate>2024-05-01</fltdate>"
                       "</GetSeatView></soap:Body></soap:Envelope>";
        const HttpResponse response = HttpClient::send(request);
        // Over the cap the response reports tooLarge and not received, and it hands back no
        // partial body.
        QVERIFY(!response.received);
        QVERIFY(response.tooLarge);
        QVERIFY(response.body.isEmpty());
        // 64 MiB and less than one more piece of the transfer short of it.
        QVERIFY2(response.bytesRead <= HttpClient::kMaxReplyBytes, qPrintable(QString::number(response.bytesRead)));
        // The lower bound is 64 MiB minus 1 MiB, that is 66,060,288 bytes, so reading went on up
        // to the cap rather than stopping early.
        QVERIFY2(response.bytesRead > 64 * 1024 * 1024 - 1024 * 1024, qPrintable(QString::number(response.bytesRead)));

        // Below the cap a reply is read whole.
        QVERIFY(m_sim.setFailure(QStringLiteral("GetSeatView"), QStringLiteral("pad:12")));
        const HttpResponse fits = HttpClient::send(request);
        QVERIFY(fits.received);
        QVERIFY(!fits.tooLarge);
        // A reply under the cap is whole: bytesRead equals the size of the body returned.
        QCOMPARE(fits.bytesRead, fits.body.size());
        QVERIFY(fits.bytesRead > 12 * 1024 * 1024);
    }

    // A reply announcing a body over the cap is refused at its headers: none of its body is read, and the
    // client does not wait for it.
    void announcedOversizedReplyIsRefusedAtItsHeaders()
    {
        // A bare local TCP server plays the service, so the test controls exactly which bytes are
        // sent back.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Counts readyRead events, not bytes. Only the first event gets an answer.
        int bodyBytesRequested = 0;
        connect(&server, &QTcpServer::newConnection, this, [&server, &bodyBytesRequested] {
            QTcpSocket *peer = server.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, peer, [peer, &bodyBytesRequested] {
                peer->readAll();
                // Post-increment: the first event sees 0 and writes the headers, and every later
                // event is drained and ignored, even if the request arrives in several pieces.
                if (bodyBytesRequested++ > 0)
                    return;
                // Headers only: the announced 70 MiB never come.
                peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
                            "Content-Length: 73400320\r\n\r\n");
            });
        });
        HttpRequest request;
        // The path does not matter to this server; only the port does.
        request.url = QStringLiteral("http://127.0.0.1:%1/DCJsonECIF.asmx").arg(server.serverPort());
        // Far longer than the test may take: an answer can only come from the refusal.
        request.timeoutMs = 600000;
        request.body = "<x/>";
        // sendAsync reports through the callback. QTRY_VERIFY spins the event loop, so the
        // server's slots and the callback run while it waits, for at most 30 s against the 600 s
        // request time-out.
        std::optional<HttpResponse> answer;
        HttpClient::sendAsync(request, this, [&answer](const HttpResponse &r) { answer = r; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
        QVERIFY(!answer->received);
        QVERIFY(answer->tooLarge);
        // Zero bytes read shows the refusal came from the announced Content-Length of 70 ×
        // 1,048,576 = 73,400,320 bytes, before any body.
        QCOMPARE(answer->bytesRead, 0);
    }

    void unescapedReplyTextIsDecoded()
    {
        // The simulator answers with this text as the result. The client must return the same
        // characters after XML decoding, markup characters included.
        QVERIFY(m_sim.setFailure(QStringLiteral("GetAnnouncement"), QStringLiteral("text:a<b>&c \"d\" 通知")));
        SOAPObject soap = transport();
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("GetAnnouncement"), {}, 0).toString(),
                 QStringLiteral("a<b>&c \"d\" 通知"));
    }

    void untrustedCertificateIsRefused()
    {
        // An empty extra CA file leaves only the default trust, which does not include the
        // simulator's certificate.
        ServiceSettings::setExtraCaFile(QString());
        SOAPObject soap = transport(true);
        QVERIFY(!soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).isValid());
        // Nothing was logged because the TLS handshake fails before any HTTP request is sent.
        QCOMPARE(m_sim.requests().size(), 0);

        // Trusting the simulator's CA makes the same client succeed, and the log records an https
        // request.
        ServiceSettings::setExtraCaFile(m_sim.caFile());
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));
        QCOMPARE(m_sim.lastRequest().value(QStringLiteral("scheme")).toString(), QStringLiteral("https"));
    }

    // A certificate for another host is refused even from a trusted CA: the simulator's names 127.0.0.1
    // and localhost, reached here as 127.0.0.2, where its plain HTTP answers.
    void hostNameMismatchIsRefused()
    {
        // A second simulator listens on 127.0.0.2. It is a separate process, so its CA file is the
        // one to trust.
        SimProcess other;
        QVERIFY2(other.start({QStringLiteral("--host"), QStringLiteral("127.0.0.2")}), qPrintable(other.errorString()));
        ServiceSettings::setExtraCaFile(other.caFile());
        SOAPObject soap;
        soap.setSOAPActionURL(QStringLiteral("http://tempuri.org/"));
        soap.setServiceURL(QStringLiteral("http://127.0.0.2:%1/DCJsonECIF.asmx").arg(other.port()));
        // The plain HTTP call succeeds first, showing the host is reachable, so the HTTPS failure
        // below can only come from the certificate's names.
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).toString(), QStringLiteral("Hello World"));
        soap.setServiceURL(QStringLiteral("https://127.0.0.2:%1/DCJsonECIF.asmx").arg(other.httpsPort()));
        QVERIFY(!soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0).isValid());
        // Restores trust in the main simulator's CA for the tests that follow, since init does not
        // reset it.
        ServiceSettings::setExtraCaFile(m_sim.caFile());
    }

    // 400 repeated characters make a body that compresses well. The result must come back as plain
    // text.
    void gzipReplyIsInflated()
    {
        SOAPObject soap = transport();
        QVERIFY(
            m_sim.setFailure(QStringLiteral("GetProduct"), QStringLiteral("text:") + QString(400, QLatin1Char('x'))));
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("GetProduct"), {}, 0).toString(), QString(400, QLatin1Char('x')));
        const QJsonObject req = m_sim.lastRequest();
        // The client asks for gzip, and the simulator's replyGzip flag shows it really sent a
        // compressed reply.
        QCOMPARE(req.value(QStringLiteral("headers")).toObject().value(QStringLiteral("accept-encoding")).toString(),
                 QStringLiteral("gzip"));
        QVERIFY(req.value(QStringLiteral("replyGzip")).toBool());
    }

    void replyCharset_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expected");
        // The latin1+ and gbk+ prefixes make the simulator encode the reply in that charset. The
        // row names say the first one declares none, so the client must fall back to ISO-8859-1.
        QTest::newRow("no charset: ISO-8859-1") << "latin1+text:Crème brûlée"
                                                << "Crème brûlée";
        QTest::newRow("gbk") << "gbk+text:航班延误 Café"
                             << "航班延误 Café";
        QTest::newRow("utf-8") << "text:航班延误 Café"
                               << "航班延误 Café";
    }

    void replyCharset()
    {
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        QVERIFY(m_sim.setFailure(QStringLiteral("GetAnnouncement"), mode));
        SOAPObject soap = transport();
        QCOMPARE(soap.SendSOAPMessage(QStringLiteral("GetAnnouncement"), {}, 0).toString(), expected);
    }

    void decodeText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        // With no charset, byte E9 decodes as Latin-1 é.
        QTest::newRow("none is latin-1") << QByteArray("caf\xe9") << QByteArray("text/xml") << "café";
        // A quoted, upper-case charset value is still recognised.
        QTest::newRow("quoted utf-8") << QByteArray("caf\xc3\xa9") << QByteArray("text/xml; charset=\"UTF-8\"")
                                      << "café";
        QTest::newRow("gb18030") << QByteArray("\xba\xbd\xb0\xe0") << QByteArray("text/xml;charset=GB18030") << "航班";
        // An unknown charset falls back to Latin-1, as the é shows.
        QTest::newRow("unknown charset") << QByteArray("caf\xe9") << QByteArray("text/xml; charset=x-nonsense")
                                         << "café";
        // A truncated UTF-8 sequence decodes as QString::fromUtf8 decodes it, not as Latin-1.
        QTest::newRow("broken utf-8") << QByteArray("caf\xc3") << QByteArray("text/xml; charset=utf-8")
                                      << QString::fromUtf8("caf\xc3");
        // The explicit length 8 is needed because the UTF-16LE bytes contain NULs that would end a
        // C string.
        QTest::newRow("utf-16") << QByteArray("c\0a\0f\0\xe9\0", 8) << QByteArray("text/xml; charset=UTF-16LE")
                                << "café";
    }

    void decodeText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        QCOMPARE(HttpClient::decodeText(body, contentType), expected);
        // decodeUtf8 gives the same text as decodeText, re-encoded as UTF-8 bytes.
        QCOMPARE(HttpClient::decodeUtf8(body, contentType), expected.toUtf8());
    }

    void isFailure_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("failure");
        // Null, empty and non-XML replies all count as failures, but a well-formed document with
        // no Fault does not.
        QTest::newRow("null") << QString() << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("not xml") << "Hello World" << true;
        QTest::newRow("plain document") << "<a>text</a>" << false;
        QTest::newRow("fault soap prefix")
            << "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault/>"
               "</soap:Body></soap:Envelope>"
            << true;
        // A Fault is recognised by the envelope namespace, whether bound to a prefix or as the
        // default namespace.
        QTest::newRow("fault default namespace")
            << "<Envelope xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\"><Body><Fault/></Body></Envelope>" << true;
        // An element named Fault in another namespace is ordinary result data.
        QTest::newRow("Fault element of another namespace")
            << "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><R xmlns=\"urn:x\">"
               "<Fault/></R></soap:Body></soap:Envelope>"
            << false;
        // The SOAP 1.2 envelope namespace counts as well as SOAP 1.1, under any prefix. In a 1.2
        // result, a foreign Fault still does not.
        QTest::newRow("SOAP 1.2 fault")
            << "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
               "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"en\">"
               "Server was unable to process request.</soap:Text></soap:Reason></soap:Fault></soap:Body>"
               "</soap:Envelope>"
            << true;
        QTest::newRow("SOAP 1.2 fault under another prefix")
            << "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault/>"
               "</env:Body></env:Envelope>"
            << true;
        QTest::newRow("SOAP 1.2 result")
            << "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><R xmlns=\"urn:x\">"
               "ok<Fault/></R></soap:Body></soap:Envelope>"
            << false;
        // The Fault is found below other elements and after siblings, not only as Body's first
        // child.
        QTest::newRow("Fault deep in the body, after siblings")
            << "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header><a><b/></a>"
               "</soap:Header><soap:Body><x><y/></x><z><soap:Fault/></z></soap:Body></soap:Envelope>"
            << true;
        // A Fault with the literal soap prefix counts even when that prefix is bound to a
        // namespace that is not an envelope.
        QTest::newRow("soap bound by the root to its own namespace")
            << "<soap:Envelope xmlns:soap=\"urn:own-envelope\"><soap:Body><soap:Fault/></soap:Body></soap:Envelope>"
            << true;
        // The Fault must lie below the root; a root named Fault does not count.
        QTest::newRow("the root alone named Fault")
            << "<Fault xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\"/>" << false;
        // A document type declaration makes the reply a failure, here one naming an external
        // entity. The next row refuses it even after an XML declaration and a comment.
        QTest::newRow("document type declarations are refused")
            << "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>" << true;
        QTest::newRow("refused after a declaration and a comment")
            << "<?xml version=\"1.0\"?>\n<!-- c --> <!DOCTYPE a><a>x</a>" << true;
        // Escaped text that reads like a DOCTYPE is character data and not refused.
        QTest::newRow("a DOCTYPE text inside the document is only text") << "<a>&lt;!DOCTYPE a&gt;</a>" << false;
    }

    void isFailure()
    {
        QFETCH(QString, reply);
        QFETCH(bool, failure);
        QCOMPARE(SOAPObject::IsFailure(reply), failure);
    }

    void resultKinds_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<uint>("kind");
        QTest::addColumn<QVariant>("expected");
        const QString env = QStringLiteral(
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><OpResponse "
            "xmlns=\"urn:x\"><OpResult>%1</OpResult></OpResponse></soap:Body></soap:Envelope>");
        // Kind 0 returns the result's text with entities decoded, and an empty result gives a
        // valid empty string.
        QTest::newRow("text") << env.arg(QStringLiteral("[{&quot;a&quot;:1}]")) << 0u
                              << QVariant(QStringLiteral("[{\"a\":1}]"));
        QTest::newRow("text of empty result") << env.arg(QString()) << 0u << QVariant(QStringLiteral(""));
        // Kind 1 maps True to "true". Any other text gives nil rather than "false".
        QTest::newRow("boolean True") << env.arg(QStringLiteral("True")) << 1u << QVariant(QStringLiteral("true"));
        QTest::newRow("boolean other") << env.arg(QStringLiteral("yes")) << 1u << QVariant();
        // Kind 2 returns the text of each child element, nested descendants included, so b<i>c</i>
        // gives "bc". A result with no child elements gives nil.
        QTest::newRow("list") << env.arg(QStringLiteral("<s>a</s><s>b<i>c</i></s>")) << 2u
                              << QVariant(QStringList{"a", "bc"});
        QTest::newRow("list without children") << env.arg(QStringLiteral("x")) << 2u << QVariant();
        // Kinds other than 0, 1 and 2 give nil, and so does a reply that is not XML, whatever the
        // kind.
        QTest::newRow("other kind") << env.arg(QStringLiteral("x")) << 3u << QVariant();
        QTest::newRow("not xml") << "x<" << 0u << QVariant();
    }

    void resultKinds()
    {
        QFETCH(QString, reply);
        QFETCH(uint, kind);
        QFETCH(QVariant, expected);
        const QVariant got = SOAPObject::GetResultInXMLString(reply, kind);
        QCOMPARE(got.isValid(), expected.isValid());
        QCOMPARE(got, expected);
    }

    // The reply text is decoded already: whatever encoding it declares, or seems to have by its first
    // bytes, it is read as the text it is.
    void replyTextEncoding_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QVariant>("expected");
        // The reply is already a QString, so a declared encoding, even EBCDIC-US, must not change
        // how the characters are read.
        for (const char *declared : {"ISO-8859-1", "UTF-16", "GB2312", "EBCDIC-US"})
            QTest::addRow("declares %s", declared)
                << QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><a>中é</a>").arg(QLatin1String(declared))
                << QVariant(QStringLiteral("中é"));
        // A leading byte order mark and leading blanks are accepted, and an empty root gives an
        // empty string.
        QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + QStringLiteral("<a>x</a>")
                                         << QVariant(QStringLiteral("x"));
        QTest::newRow("leading blanks") << QStringLiteral("  \n<a>x</a>") << QVariant(QStringLiteral("x"));
        QTest::newRow("shortest document") << QStringLiteral("<a/>") << QVariant(QStringLiteral(""));
        // Text that looks like UTF-16 or UCS-4 (NULs after each character) is not a document.
        const auto wide = [](const char *ascii, int nuls) {
            QString text;
            for (const char *c = ascii; *c; ++c)
                text += QLatin1Char(*c) + QString(nuls, QChar(0));
            return text;
        };
        QTest::newRow("UTF-16 look") << wide("<a>x</a>", 1) << QVariant();
        QTest::newRow("UTF-16 look with declaration") << wide("<?xml version=\"1.0\"?><a>x</a>", 1) << QVariant();
        QTest::newRow("UCS-4 look") << wide("<a>x</a>", 3) << QVariant();
        // The explicit length 9 keeps the NUL that fromLatin1 would otherwise treat as the end.
        QTest::newRow("NUL first") << QString::fromLatin1("\0<a>x</a>", 9) << QVariant();
        QTest::newRow("NUL inside the first tag") << QString::fromLatin1("<a\0>x</a>", 9) << QVariant();
    }

    void replyTextEncoding()
    {
        QFETCH(QString, reply);
        QFETCH(QVariant, expected);
        // IsFailure agrees with the expected result: nil exactly when the reply is a failure.
        QCOMPARE(SOAPObject::IsFailure(reply), !expected.isValid());
        const QVariant got = SOAPObject::GetResultInXMLString(reply, SOAPObject::ResultText);
        QCOMPARE(got.isValid(), expected.isValid());
        QCOMPARE(got, expected);
        // resultOfReply gives the same answer as GetResultInXMLString for every row.
        QCOMPARE(SOAPObject::resultOfReply(reply, SOAPObject::ResultText), expected);
    }

    // One text past the XML parser's own 10 MB cap is read whole: the transport's cap on the reply bounds it.
    void textPastTheParsersNodeCapIsRead()
    {
        // One character past 10,000,000 puts the single text node just beyond the parser's limit.
        const QString reply = QStringLiteral("<a>") + QString(10'000'001, QLatin1Char('x')) + QStringLiteral("</a>");
        QVERIFY(!SOAPObject::IsFailure(reply));
        QCOMPARE(SOAPObject::resultOfReply(reply, SOAPObject::ResultText).toString().size(), 10'000'001);
    }

    // A call reads its reply once; the answer is the one the two public steps give.
    void oneReadingAnswersAsTheTwoSteps_data()
    {
        // The rows cover null, empty and non-XML replies, each result kind, faults in both SOAP
        // versions and under other prefixes, a foreign Fault, and a declared encoding.
        QTest::addColumn<QString>("reply");
        const QString env = QStringLiteral(
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><OpResponse "
            "xmlns=\"urn:x\"><OpResult>%1</OpResult></OpResponse></soap:Body></soap:Envelope>");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QString(QLatin1String(""));
        QTest::newRow("not xml") << QStringLiteral("x<");
        QTest::newRow("json text") << env.arg(QStringLiteral("[{&quot;a&quot;:1}]"));
        QTest::newRow("empty result") << env.arg(QString());
        QTest::newRow("boolean") << env.arg(QStringLiteral("False"));
        QTest::newRow("list") << env.arg(QStringLiteral("<s>a</s><s>b<i>c</i></s>"));
        QTest::newRow("fault in body") << env.arg(
            QStringLiteral("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>x</faultstring></soap:Fault>"));
        QTest::newRow("fault under another prefix")
            << "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault/></e:Body>"
               "</e:Envelope>";
        QTest::newRow("Fault of another namespace") << env.arg(QStringLiteral("<Fault>true</Fault>"));
        QTest::newRow("SOAP 1.2 fault")
            << "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
               "<soap:Reason><soap:Text>x</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
        QTest::newRow("declared encoding") << "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + env.arg("中");
    }

    // Every row is tried with all four kinds. The two-step answer is nil on failure and otherwise
    // the extracted result, and resultOfReply must equal it. Validity is compared on its own so
    // that nil never passes for an empty value.
    void oneReadingAnswersAsTheTwoSteps()
    {
        QFETCH(QString, reply);
        for (quint32 kind : {0u, 1u, 2u, 3u}) {
            const QVariant twoSteps =
                SOAPObject::IsFailure(reply) ? QVariant() : SOAPObject::GetResultInXMLString(reply, kind);
            const QVariant once = SOAPObject::resultOfReply(reply, kind);
            QCOMPARE(once.isValid(), twoSteps.isValid());
            QCOMPARE(once, twoSteps);
        }
    }

    // The header the simulator received must be exactly defaultUserAgentString. The prefix check
    // takes its versions from build macros.
    void userAgentHeader()
    {
        SOAPObject soap = transport();
        soap.SendSOAPMessage(QStringLiteral("HelloWorld"), {}, 0);
        const QString ua = m_sim.lastRequest()
                               .value(QStringLiteral("headers"))
                               .toObject()
                               .value(QStringLiteral("user-agent"))
                               .toString();
        QCOMPARE(ua, HttpClient::defaultUserAgentString());
        // The rv: part appears only when the short and build versions differ (see userAgentText),
        // so this check expects the build to define them differently.
        QVERIFY2(ua.startsWith(QStringLiteral("vako " VAKO_SHORT_VERSION " rv:" VAKO_BUILD_VERSION " (")),
                 qPrintable(ua));
    }

    void userAgentText_data()
    {
        QTest::addColumn<QStringList>("parts"); // id, name, short, build
        QTest::addColumn<QString>("expected");
        // A reverse-domain id is reduced to its last part. Equal versions appear once; differing
        // ones add rv: with the build version.
        QTest::newRow("prefix removed, equal versions")
            << QStringList{"com.orvan.vako", "Vako", "2.1", "2.1"} << "vako 2.1 (M; S 12; zh_CN)";
        QTest::newRow("differing versions")
            << QStringList{"com.orvan.vako", "Vako", "2.1", "210"} << "vako 2.1 rv:210 (M; S 12; zh_CN)";
        // Without an id the name is used as given. Without a short version the build version
        // stands alone.
        QTest::newRow("no bundle id uses name") << QStringList{"", "Vako", "2.1", ""} << "Vako 2.1 (M; S 12; zh_CN)";
        QTest::newRow("build version only")
            << QStringList{"org.other.app", "", "", "77"} << "org.other.app 77 (M; S 12; zh_CN)";
        // With neither an id nor a name the result is a null string, not just an empty one, as the
        // isNull comparison checks.
        QTest::newRow("no name at all") << QStringList{"", "", "2.1", "2.1"} << QString();
    }

    void userAgentText()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        const QString ua =
            HttpClient::userAgentString(parts[0], parts[1], parts[2], parts[3], QStringLiteral("M"),
                                        QStringLiteral("S"), QStringLiteral("12"), QStringLiteral("zh_CN"));
        QCOMPARE(ua, expected);
        QCOMPARE(ua.isNull(), expected.isNull());
    }

    void asyncSendCallsBackOnMainThread()
    {
        HttpRequest request;
        // GET on the simulator's own request log, an endpoint that answers without any SOAP body.
        request.url = m_sim.baseUrl() + QStringLiteral("/_sim/requests");
        request.method = "GET";
        // The context object ties the callback's lifetime to this test's scope.
        QObject context;
        bool called = false;
        // The callback checks the status and that it runs on the application's main thread.
        // QTRY_VERIFY spins the event loop until it has run.
        HttpClient::sendAsync(request, &context, [&](const HttpResponse &r) {
            called = r.received && r.status == 200 && QThread::currentThread() == qApp->thread();
        });
        QTRY_VERIFY(called);
    }
};

// GUILESS_MAIN creates a QCoreApplication, enough for sockets and timers. The moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSoapTransport)
#include "tst_soaptransport.moc"
