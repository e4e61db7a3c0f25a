// The supplies system's client over real HTTP to vako-sim: the request as the simulator received it, the
// states in the reply's order, every failure mode, and the rules of the answer.
#include "sync/soap/JGPService.h"
#include "sync/soap/JGPSettings.h"
#include "tests/support/SyncFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <time.h>

namespace
{
// Collects what one status callback delivered. `arrived` tells "the callback ran" apart from
// "nothing came yet". `states` stays empty when the callback passed no value, which is how the
// failure cases below are told apart from answers.
struct Answer {
    bool arrived = false;
    std::optional<JGPRecycleStates> states;
};

// Keeps the first member of each pair, in list order, so a comparison checks both the cabin names
// and their order; an empty list gives an empty QStringList.
QStringList cabins(const JGPRecycleStates &states)
{
    QStringList out;
    for (const auto &s : states)
        out << s.first;
    return out;
}

// Wraps a body fragment in a SOAP envelope so the static parsers get a whole reply. `arg` inserts
// the fragment as given, without escaping.
QString reply(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>%1</soap:Body>"
                          "</soap:Envelope>")
        .arg(body);
}
} // namespace

class TstJgpService : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;

    // Runs one getRecycleStatus call and spins the event loop for up to 10000 ms until the
    // callback has run.
    Answer ask(const QString &proNum)
    {
        // The answer is shared with the callback through a shared_ptr. If the wait gives up and
        // ask returns, a late callback still writes into a live object instead of a dead stack
        // frame.
        auto answer = std::make_shared<Answer>();
        JGPService().getRecycleStatus(proNum, [answer](const std::optional<JGPRecycleStates> &states) {
            answer->arrived = true;
            answer->states = states;
        });
        // A time-out only logs a warning. The copy returned then has `arrived` false, which the
        // tests that check `arrived` turn into a failure.
        if (!QTest::qWaitFor([answer] { return answer->arrived; }, 10000))
            qWarning("no answer in time");
        return *answer;
    }

private slots:
    void initTestCase()
    {
        // Every test runs under one fixed zone, whatever the machine's setting; tzset makes the C
        // library reread TZ.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        // The simulator is started once for the whole class; if it cannot start, the test case
        // stops here.
        QVERIFY(m_fx.startSim());
    }

    // Runs before each test: a fresh home, then both base URLs pointed at the simulator again.
    // This is needed because unreachableHost and httpsValidated overwrite the base URL.
    void init()
    {
        m_fx.newHome();
        JGPSettings::setBaseUrl(m_fx.sim().baseUrl());
        JGPSettings::setV2BaseUrl(m_fx.sim().baseUrl());
    }

    void cleanup() { m_fx.tearDown(); }

    void requestAsReceived()
    {
        // The fixture sheet must get an answer before the request the simulator recorded for IF03
        // is inspected.
        const Answer answer = ask(QStringLiteral("20240501101234"));
        QVERIFY(answer.states.has_value());
        const QJsonObject request = m_fx.sim().lastRequest(QStringLiteral("IF03"));
        QCOMPARE(request.value("path").toString(), QStringLiteral("/JGP/AirMeals/Service.asmx"));
        // The body is checked against the envelope builder's bytes and against the literal text
        // below. A change in the builder therefore shows up as a mismatch with the literal.
        QCOMPARE(request.value("body").toString().toUtf8(), JGPService::if03Envelope(QStringLiteral("20240501101234")));
        QCOMPARE(request.value("body").toString(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><IF03 "
                                "xmlns=\"http://tempuri.org/\"><ProvideNum>20240501101234</ProvideNum><v_Code>0"
                                "</v_Code><v_Msg>0</v_Msg></IF03></soap:Body></soap:Envelope>"));
        const QJsonObject headers = request.value("headers").toObject();
        QCOMPARE(headers.value("soapaction").toString(), QStringLiteral("http://tempuri.org/IF03"));
        QCOMPARE(headers.value("content-type").toString(), QStringLiteral("text/xml; charset=utf-8"));
        // The length header must equal the byte count the simulator measured, so it counts UTF-8
        // bytes, not characters.
        QCOMPARE(headers.value("content-length").toString(), QString::number(request.value("bodyBytes").toInteger()));

        // A sheet number is text: it reaches the service as typed, "<&" included.
        ask(QStringLiteral("12<&34"));
        // The simulator's decoded parameter is compared, not the raw body. This shows "<&"
        // survives the round trip, whatever escaping the body used.
        const QJsonArray params = m_fx.sim().lastRequest(QStringLiteral("IF03")).value("params").toArray();
        QCOMPARE(params.at(0)["name"].toString(), QStringLiteral("ProvideNum"));
        QCOMPARE(params.at(0)["value"].toString(), QStringLiteral("12<&34"));
    }

    // A sheet number that XML cannot carry puts no state query on the wire; the screen is answered as it is when
    // a query gets no reply.
    void sheetNumberXmlCannotHoldIsNotSent_data()
    {
        QTest::addColumn<QString>("proNum");
        // U+FFFE is a noncharacter that XML 1.0 does not allow.
        QTest::newRow("U+FFFE") << QStringLiteral("2024050110\uFFFE1234");
        // BEL is a control character outside XML 1.0's allowed set.
        QTest::newRow("bell") << QStringLiteral("2024050110\a1234");
        // An unpaired high surrogate cannot be encoded as a valid character.
        QTest::newRow("lone high half") << (QStringLiteral("2024050110") + QChar(0xD842) + QStringLiteral("1234"));
    }
    void sheetNumberXmlCannotHoldIsNotSent()
    {
        QFETCH(QString, proNum);
        // The callback must still run and pass no value, and the simulator must have recorded no
        // request at all.
        const Answer answer = ask(proNum);
        QVERIFY(answer.arrived);
        QVERIFY(!answer.states.has_value());
        QVERIFY(m_fx.sim().requests().isEmpty());
    }

    void fixtureStatesInReplyOrder()
    {
        // The reply lists F, C, Y, Y1, which is not alphabetical, so the expected order shows the
        // list keeps the reply's order rather than sorting it.
        const Answer wide = ask(QStringLiteral("20240501300987"));
        QVERIFY(wide.states.has_value());
        QCOMPARE(cabins(*wide.states), QStringList({"F", "C", "Y", "Y1"}));
        const JGPRecycleState &first = wide.states->at(0).second;
        QVERIFY(first.recState);
        // User and time text come through unchanged, including unpadded date and time fields.
        QCOMPARE(first.recUser, QStringLiteral("赵师傅"));
        QCOMPARE(first.recTime, QStringLiteral("2024-5-1 9:5:3"));
        // Absent members read as "" and not submitted.
        const JGPRecycleState &y1 = wide.states->at(3).second;
        QVERIFY(!y1.recState);
        // Empty but not null: an absent member yields an empty string, not a null one.
        QVERIFY(y1.recUser.isEmpty() && !y1.recUser.isNull());
        QVERIFY(y1.recTime.isEmpty() && !y1.recTime.isNull());

        // "1" as text counts as submitted.
        const Answer domestic = ask(QStringLiteral("20240501201234"));
        QCOMPARE(cabins(*domestic.states), QStringList({"F", "Y"}));
        QVERIFY(domestic.states->at(1).second.recState);

        // A sheet the simulator does not know still counts as an answer, just with zero cabins.
        const Answer unknown = ask(QStringLiteral("00000000000000"));
        QVERIFY(unknown.states.has_value());
        QVERIFY(unknown.states->isEmpty());
    }

    // Each row names a simulator failure mode, whether the callback should carry a value, and the
    // cabin count when it does. Text that is not JSON still answers with zero cabins, while JSON
    // of the wrong shape (a top-level array, or a member that is not an object) gives no answer.
    void failures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("cabinCount");
        QTest::newRow("fault") << "fault" << false << 0;
        QTest::newRow("fault with prefix s") << "fault-prefix" << false << 0;
        QTest::newRow("http500") << "http500" << false << 0;
        QTest::newRow("badxml") << "badxml" << false << 0;
        QTest::newRow("emptybody") << "emptybody" << false << 0;
        // This row must outlast the 400 ms time-out that failures sets.
        QTest::newRow("delay past the time-out") << "delay:2" << false << 0;
        QTest::newRow("JSON array") << "text:[{\"Y\":{}}]" << false << 0;
        QTest::newRow("member not an object") << "text:{\"Y\":1}" << false << 0;
        QTest::newRow("not JSON") << "text:nicht json" << true << 0;
        QTest::newRow("empty result") << "empty" << true << 0;
        QTest::newRow("one cabin") << "text:{\"Y\":{\"RecState\":true,\"RecUser\":\"王\",\"RecTime\":\"2024-5-1 9:0:0\"}}"
                                   << true << 1;
    }

    void failures()
    {
        QFETCH(QString, mode);
        QFETCH(bool, answered);
        QFETCH(int, cabinCount);
        // The time-out is shortened so the delay row finishes quickly.
        ServiceSettings::setTimeoutOverrideMs(400);
        QVERIFY(m_fx.sim().setFailure(QStringLiteral("IF03"), mode));
        const Answer answer = ask(QStringLiteral("20240501300987"));
        QVERIFY(answer.arrived);
        QCOMPARE(answer.states.has_value(), answered);
        // The size is read only when a value is present, since dereferencing an empty optional is
        // undefined.
        if (answered)
            QCOMPARE(answer.states->size(), cabinCount);
    }

    void unreachableHost()
    {
        // Nothing is expected to listen on port 1 on loopback; the callback must still arrive,
        // carrying no value.
        JGPSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        const Answer answer = ask(QStringLiteral("20240501300987"));
        QVERIFY(answer.arrived);
        QVERIFY(!answer.states.has_value());
    }

    void httpsValidated()
    {
        // The simulator's CA is trusted: the answer arrives.
        JGPSettings::setBaseUrl(m_fx.sim().httpsBaseUrl());
        const Answer trusted = ask(QStringLiteral("20240501300987"));
        QVERIFY(trusted.arrived);
        // Four cabins, the same as the fixture sheet over plain HTTP.
        QCOMPARE(trusted.states->size(), 4);
        // Without it the certificate is refused and nothing is read.
        ServiceSettings::setExtraCaFile(QString());
        const Answer refused = ask(QStringLiteral("20240501300987"));
        QVERIFY(refused.arrived);
        QVERIFY(!refused.states.has_value());
    }

    // The rows pin the rule. Booleans count as themselves and numbers count when non-zero. Text
    // counts for "1", "true", "Yes" and "  -007", but not for "0", "false", "", or "no". Null and
    // a missing value never count.
    void recState_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("submitted");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("number 2") << QJsonValue(2) << true;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("text 1") << QJsonValue("1") << true;
        QTest::newRow("text true") << QJsonValue("true") << true;
        QTest::newRow("text Yes") << QJsonValue("Yes") << true;
        QTest::newRow("blank sign zeros 7") << QJsonValue("  -007") << true;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        QTest::newRow("text false") << QJsonValue("false") << false;
        QTest::newRow("text empty") << QJsonValue("") << false;
        QTest::newRow("text no") << QJsonValue("no") << false;
        QTest::newRow("null") << QJsonValue() << false;
        // Undefined is what QJsonObject::value returns for a missing key, so this row stands for
        // an absent RecState member.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }

    void recState()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, submitted);
        // recStateOf is static, so each row is checked with no network involved.
        QCOMPARE(JGPService::recStateOf(value), submitted);
    }

    void parseRules()
    {
        // Without IF03Result: no cabins, but an answer.
        const auto none = JGPService::parseIF03Result(reply(QStringLiteral("<IF03Response/>")));
        // An envelope without IF03Result is an answer with no cabins. Text that is not a whole XML
        // document gives no value.
        QVERIFY(none.has_value() && none->isEmpty());
        QVERIFY(!JGPService::parseIF03Result(QStringLiteral("<a>")).has_value());
        // IsFailure holds for null and non-XML text, but not for a well-formed envelope, even one
        // without a result.
        QVERIFY(JGPService::IsFailure(QString()));
        QVERIFY(JGPService::IsFailure(QStringLiteral("not xml")));
        QVERIFY(!JGPService::IsFailure(reply(QStringLiteral("<IF03Response/>"))));

        const auto code = JGPService::parseIF02Result(
            reply(QStringLiteral("<IF02Response><v_Code>3</v_Code><v_Msg>好</v_Msg></IF02Response>")));
        // v_Code becomes "code" and v_Msg becomes "response".
        QCOMPARE(code->value("code").toLongLong(), 3);
        QCOMPARE(code->value("response").toString(), QStringLiteral("好"));
        const auto noMessage =
            JGPService::parseIF02Result(reply(QStringLiteral("<IF02Response><v_Code>3</v_Code></IF02Response>")));
        // With v_Msg missing a map still comes back, but its code does not carry the 3 and its
        // response is empty.
        QCOMPARE(noMessage->value("code").toLongLong(), 0);
        QCOMPARE(noMessage->value("response").toString(), QString());
        // A v_Code that is not a number gives no value at all.
        QVERIFY(!JGPService::parseIF02Result(
                     reply(QStringLiteral("<IF02Response><v_Code>x</v_Code><v_Msg>m</v_Msg></IF02Response>")))
                     .has_value());
    }

    // Posts an IF02 sheet. QTRY_VERIFY_WITH_TIMEOUT spins the event loop in this frame until the
    // callback has set `arrived`.
    void postSheet()
    {
        const QVariantMap sheet{{"ProCode", "20240501101234"},
                                {"Depict", "a<b"},
                                {"Item", QVariantList{QVariantMap{{"MatCode", "10001"}, {"RecNum", "3"}}}}};
        bool arrived = false;
        std::optional<QVariantMap> result;
        JGPService().postRecycleSheet(sheet, [&](const std::optional<QVariantMap> &r) {
            arrived = true;
            result = r;
        });
        QTRY_VERIFY_WITH_TIMEOUT(arrived, 10000);
        QVERIFY(result.has_value());
        // The code and message the simulator returns for an accepted sheet.
        QCOMPARE(result->value("code").toLongLong(), 1);
        QCOMPARE(result->value("response").toString(), QStringLiteral("成功"));
        const QJsonObject request = m_fx.sim().lastRequest(QStringLiteral("IF02"));
        // IF02 goes to the path under the V2 base URL, while IF03 in requestAsReceived goes to
        // /JGP/.
        QCOMPARE(request.value("path").toString(), QStringLiteral("/JGPV2/AirMeals/Service.asmx"));
        QCOMPARE(request.value("headers").toObject().value("soapaction").toString(),
                 QStringLiteral("http://tempuri.org/IF02"));
        // Elements follow QVariantMap's sorted key order: Depict, Item, ProCode. The list becomes
        // an Item element with one child per key, "<" is escaped as &lt;, and the inner IF02
        // carries an empty xmlns.
        QVERIFY(request.value("body").toString().contains(
            QStringLiteral("<IF02 xmlns=\"http://tempuri.org/\"><Data><IF02 xmlns=\"\"><Depict>a&lt;b</Depict>"
                           "<Item><MatCode>10001</MatCode><RecNum>3</RecNum></Item><ProCode>20240501101234</ProCode>"
                           "</IF02></Data><v_Code>0</v_Code><v_Msg>0</v_Msg></IF02>")));
    }

    void mapping_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("mapped");
        // Only the exact upper-case codes LHW and CSX are rewritten; a lower-case code, any other
        // code and empty text pass through unchanged.
        QTest::newRow("LHW") << "LHW" << "ZGC";
        QTest::newRow("CSX") << "CSX" << "HHA";
        QTest::newRow("lower case unchanged") << "lhw" << "lhw";
        QTest::newRow("other") << "PEK" << "PEK";
        QTest::newRow("empty") << "" << "";
    }

    void mapping()
    {
        QFETCH(QString, code);
        QFETCH(QString, mapped);
        QCOMPARE(JGPService::dcsAirportCodeAndJGPAirportCodeMapping(code), mapped);
    }

    void elapsedTime_data()
    {
        QTest::addColumn<QString>("recTime");
        QTest::addColumn<QString>("text");
        // The fixed clock says 2024-05-01 10:00:00.
        QTest::newRow("single digits") << "2024-5-1 9:5:3" << "54分钟";
        // 2024-04-30 07:00 to 2024-05-01 10:00 is 27 hours, shown as 1 day and 3 hours.
        QTest::newRow("a day and more") << "2024-4-30 7:0:0" << "1天3小时";
        QTest::newRow("seconds") << "2024-5-1 9:59:30" << "30秒";
        // A time 2 hours ahead gives the same text as one 2 hours past.
        QTest::newRow("future, without sign") << "2024-5-1 12:0:0" << "2小时";
        // Only dashes separate the date fields here; slashes and empty text both give 0 seconds.
        QTest::newRow("slashes unread") << "2024/5/1 9:5:3" << "0秒";
        QTest::newRow("empty") << "" << "0秒";
    }

    void elapsedTime()
    {
        QFETCH(QString, recTime);
        QFETCH(QString, text);
        // A default state with only recTime set; the text depends on recTime and the current time
        // alone.
        JGPRecycleState state;
        state.recTime = recTime;
        QCOMPARE(state.getTimeAfterSubmitted(), text);
    }
};

// No GUI is needed, but the core event loop drives the network replies that ask waits for.
QTEST_GUILESS_MAIN(TstJgpService)
#include "tst_jgpservice.moc"
