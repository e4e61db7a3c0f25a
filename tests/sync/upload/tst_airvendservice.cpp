// Order-submission results applied to the order queues, and the order service's two clients over
// real HTTP to the simulator.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "store/DictManager.h"
#include "tests/support/SimProcess.h"
#include "sync/upload/AirvendService.h"
#include "sync/upload/AirvendSettings.h"
#include "sync/upload/SeatUpgradeService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Smallest order map: its number and orderStatus "10". It serves both as a queue entry and as an
// order in a sheet.
QVariantMap order(const QString &no)
{
    return {{QStringLiteral("orderNo"), no}, {QStringLiteral("orderStatus"), QStringLiteral("10")}};
}

// A dictionary that fails to load yields one "<unreadable>" key, so a comparison against expected
// keys fails visibly instead of matching an empty list. QVariantMap keys come back sorted.
QStringList keysOf(DictManager &m)
{
    const std::optional<QVariantMap> dict = m.loadDict();
    return dict ? dict->keys() : QStringList{QStringLiteral("<unreadable>")};
}

// Messages come from the pool thread that sends too.
QMutex loggedLock;
// Every message since the last clearLogged, of any type.
QStringList logged;
// Handler that was in place before collect; collect forwards to it, and the tests put it back when
// done.
QtMessageHandler previousHandler = nullptr;
// Appends under the lock, then forwards outside it, so the previous handler never runs while the
// lock is held.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        const QMutexLocker lock(&loggedLock);
        logged << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
// Joined with newlines so a contains() check covers every collected message.
QString loggedText()
{
    const QMutexLocker lock(&loggedLock);
    return logged.join(u'\n');
}
void clearLogged()
{
    const QMutexLocker lock(&loggedLock);
    logged.clear();
}

// Two results, A1 and B2. The %1 is filled inside B2's result, so each table row decides whether
// B2 carries a transNo.
const char kAirvendReply[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<receiveResponse xmlns=\"urn:x\"><return xmlns=\"\"><resCode>10000</resCode><resMsg>处理成功</resMsg>"
    "<results><code>10000</code><msg>成功</msg><orderNo>A1</orderNo><transNo>T1</transNo></results>"
    "<results><code>20001</code><msg>拒绝</msg><orderNo>B2</orderNo>%1</results>"
    "</return></receiveResponse></soap:Body></soap:Envelope>";
} // namespace

class tst_AirvendService : public QObject
{
    Q_OBJECT

    struct PriceAnswer {
        // Set whenever the callback ran, even with an empty result, so "no answer" and "empty
        // answer" stay apart.
        bool called = false;
        std::optional<QVariantMap> result;
    };
    // The price client's answer for a leg of QV1234 on 2024-05-01, waited for up to 15 s.
    static PriceAnswer queryPrices(const QString &dep, const QString &arr)
    {
        // Shared with the callback, which may come after a time-out.
        auto answer = std::make_shared<PriceAnswer>();
        // The callback owns a shared_ptr to answer, so a call that arrives after the 15 s wait
        // still writes to a live object.
        SeatUpgradeService().getSeatUpGradePrice(
            {{"flightNo", "QV1234"}, {"flightDate", "2024-05-01"}, {"depAirport", dep}, {"arrAirport", arr}},
            [answer](const std::optional<QVariantMap> &result) {
                answer->called = true;
                answer->result = result;
            });
        // Whether it came is the caller's check (called).
        (void)QTest::qWaitFor([answer] { return answer->called; }, 15000);
        // Returns a copy; when the wait timed out, called is false and result is empty.
        return *answer;
    }

private Q_SLOTS:
    // setHome comes before the defaults reload, so the reload runs with the temporary home in
    // place. The client's base URL then points at the simulator.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        AirvendSettings::setBaseUrl(m_sim.baseUrl());
    }

    // Runs before every test: it resets the simulator and rebuilds the shopping-order queue so it
    // holds exactly A, B and C, each keyed by its own number.
    void init()
    {
        QVERIFY(m_sim.reset());
        DictManager m(QString::fromLatin1(QueueFiles::ShoppingOrder));
        // The old queue file is removed first, so keys left by an earlier test cannot survive.
        QFile::remove(m.getDataFilePath());
        for (const QString &no : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            QVERIFY(m.saveData(order(no), no));
    }

    // Each row gives a reply, the queue keys that must remain, and the expected resCode and
    // resMsg. A null QString expects a null field.
    void updateFileByResult_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("keysLeft");
        QTest::addColumn<QString>("resCode");
        QTest::addColumn<QString>("resMsg");

        const QString two = QStringLiteral(
            "{\"resCode\":\"10000\",\"resMsg\":\"处理成功\",\"results\":["
            "{\"code\":\"10000\",\"msg\":\"成功\",\"orderNo\":\"A\"},"
            "{\"code\":\"20001\",\"msg\":\"拒绝\",\"orderNo\":\"B\"},"
            "{\"code\":\"10000\",\"msg\":\"成功\",\"orderNo\":\"C\"}]}");
        // A and C carry code 10000 and leave the queue; B carries 20001 and stays. Each result
        // appends "\n 订单号:<orderNo> [<msg>]\n" to resMsg, so consecutive results are separated by
        // an empty line.
        QTest::newRow("accepted orders leave, the refused one stays")
            << two << QStringList{"B"} << "10000"
            << "处理成功\n 订单号:A [成功]\n\n 订单号:B [拒绝]\n\n 订单号:C [成功]\n";
        QTest::newRow("empty results change nothing")
            << "{\"resCode\":\"10000\",\"resMsg\":\"处理成功\",\"results\":[]}" << QStringList{"A", "B", "C"}
            << "10000" << "处理成功";
        // With resCode "0", A stays queued even though its own code is 10000, and no result lines
        // are appended.
        QTest::newRow("sheet refused keeps accepted orders")
            << "{\"resCode\":\"0\",\"resMsg\":\"整单拒绝\",\"results\":[{\"code\":\"10000\",\"msg\":\"成功\","
               "\"orderNo\":\"A\"}]}"
            << QStringList{"A", "B", "C"} << "0" << "整单拒绝";
        // Z is not queued, so only its line is added and the queue keeps A, B and C.
        QTest::newRow("order not queued adds only its line")
            << "{\"resCode\":\"10000\",\"resMsg\":\"ok\",\"results\":[{\"code\":\"10000\",\"msg\":\"成功\","
               "\"orderNo\":\"Z\"}]}"
            << QStringList{"A", "B", "C"} << "10000" << "ok\n 订单号:Z [成功]\n";
        // A missing orderNo and a null orderNo both print an empty number and remove nothing.
        QTest::newRow("result without order number removes nothing")
            << "{\"resCode\":\"10000\",\"resMsg\":\"ok\",\"results\":[{\"code\":\"10000\",\"msg\":\"成功\"},"
               "{\"code\":\"10000\",\"msg\":\"成功\",\"orderNo\":null}]}"
            << QStringList{"A", "B", "C"} << "10000" << "ok\n 订单号: [成功]\n\n 订单号: [成功]\n";
        // Numeric resCode and code read as the text "10000", so B is removed as if they were
        // strings.
        QTest::newRow("numbers where texts are expected")
            << "{\"resCode\":10000,\"resMsg\":\"ok\",\"results\":[{\"code\":10000,\"msg\":\"成功\",\"orderNo\":\"B\"}]}"
            << QStringList{"A", "C"} << "10000" << "ok\n 订单号:B [成功]\n";
        // A results value that is an object, not an array, adds no lines.
        QTest::newRow("results that are not a list") << "{\"resCode\":\"10000\",\"resMsg\":\"ok\",\"results\":{}}"
                                                     << QStringList{"A", "B", "C"} << "10000" << "ok";
        // Both a null reply and a non-JSON reply must leave resCode and resMsg null and the queue
        // whole.
        QTest::newRow("null reply") << QString() << QStringList{"A", "B", "C"} << QString() << QString();
        QTest::newRow("reply that is not JSON")
            << "提交失败:模拟拒绝" << QStringList{"A", "B", "C"} << QString() << QString();
    }

    void updateFileByResult()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, keysLeft);
        QFETCH(QString, resCode);
        QFETCH(QString, resMsg);

        DictManager m(QString::fromLatin1(QueueFiles::ShoppingOrder));
        // The result is applied to the queue behind m, so the keys left are read back from the
        // same manager afterwards.
        const AirvendResponseList list = AirvendService().updateFileByResult(reply, m);
        QCOMPARE(list.resCode, resCode);
        // QCOMPARE of QStrings treats null and empty as equal, so nullness gets its own check.
        QCOMPARE(list.resCode.isNull(), resCode.isNull());
        QCOMPARE(list.resMsg, resMsg);
        QCOMPARE(keysOf(m), keysLeft);
        // This path must never fill airvendResponseList.
        QVERIFY(list.airvendResponseList.isEmpty());
    }

    // With no upgrade-invoice queue file, resMsg stays "ok" without the order's line, and applying
    // the result does not create the file.
    void missingQueueFileAddsNoLines()
    {
        DictManager m(QString::fromLatin1(QueueFiles::UpgradeInvoice));
        QFile::remove(m.getDataFilePath());
        const AirvendResponseList list = AirvendService().updateFileByResult(
            QStringLiteral("{\"resCode\":\"10000\",\"resMsg\":\"ok\",\"results\":[{\"code\":\"10000\",\"msg\":\"m\","
                           "\"orderNo\":\"A\"}]}"),
            m);
        QCOMPARE(list.resMsg, QStringLiteral("ok"));
        QVERIFY(!QFile::exists(m.getDataFilePath()));
    }

    // Only entries that carry an orderNo become keys; the entry without a number and the null
    // QVariant are dropped.
    void responseListFromOrderServiceReply()
    {
        AirvendResponseList list;
        list.setAirvendResponseListAfterComplete(QVariantMap{
            {"resCode", "10000"},
            {"resMsg", "m"},
            {"orderResponseList",
             QVariantList{QVariantMap{{"code", "10000"}, {"msg", "成功"}, {"orderNo", "A1"}, {"transNo", "T1"}},
                          QVariantMap{{"code", "20001"}, {"msg", "拒绝"}, {"orderNo", "B2"}},
                          QVariantMap{{"code", "10000"}, {"msg", "no number"}}, QVariant()}}});
        QCOMPARE(list.airvendResponseList.keys(), (QStringList{"A1", "B2"}));
        // Code 10000 gives isSuccess and 20001 does not, while msg is copied as given.
        QVERIFY(list.airvendResponseList.value("A1").isSuccess);
        QVERIFY(!list.airvendResponseList.value("B2").isSuccess);
        QCOMPARE(list.airvendResponseList.value("B2").msg, QStringLiteral("拒绝"));
        QVERIFY(list.airvendResponseList.value("A1").transNo.isEmpty());

        // An item given a null QVariant must keep the message it already had.
        AirvendResponseItem item;
        item.msg = QStringLiteral("kept");
        item.setAirvendResponseDataAfterComplete(QVariant());
        QCOMPARE(item.msg, QStringLiteral("kept"));
    }

    void parseAirvendResult_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("parses");
        QTest::newRow("complete") << QString::fromUtf8(kAirvendReply).arg("<transNo>T2</transNo>") << true;
        // One result without transNo makes the whole reply fail to parse.
        QTest::newRow("a result without transNo") << QString::fromUtf8(kAirvendReply).arg(QString()) << false;
        // Unclosed elements are not well-formed XML and must not parse.
        QTest::newRow("not XML") << "<soap:Envelope><soap:Body>" << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no return element")
            << "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<receiveResponse/></soap:Body></soap:Envelope>"
            << false;
    }

    // On success, resCode and resMsg come from the return element, and each results element
    // becomes one map in orderResponseList.
    void parseAirvendResult()
    {
        QFETCH(QString, xml);
        QFETCH(bool, parses);
        const std::optional<QVariantMap> result = AirvendService::parseAirvendResult(xml);
        QCOMPARE(result.has_value(), parses);
        if (!parses)
            return;
        QCOMPARE(result->value("resCode").toString(), QStringLiteral("10000"));
        QCOMPARE(result->value("resMsg").toString(), QStringLiteral("处理成功"));
        const QVariantList orders = result->value("orderResponseList").toList();
        QCOMPARE(orders.size(), 2);
        // B2's map holds exactly these four fields, with the transNo taken from the row.
        QCOMPARE(orders.at(1).toMap(), (QVariantMap{{"code", "20001"}, {"msg", "拒绝"}, {"orderNo", "B2"},
                                                    {"transNo", "T2"}}));
    }

    // Nested maps become nested elements, and each list item repeats the element name. Numbers and
    // booleans are written as text, and &, <, " and ' become entities. Keys follow QVariantMap's
    // sorted order: channel, count, paid; head, masters, note.
    void orderSheetXml()
    {
        const QVariantMap sheet{{"head", QVariantMap{{"channel", "SO"}, {"count", 2}, {"paid", true}}},
                                {"masters", QVariantList{QVariantMap{{"orderNo", "A&1"}}, QVariantMap{{"orderNo", "B<2"}}}},
                                {"note", QStringLiteral("\"引号\"'")}};
        QCOMPARE(AirvendService::xmlOfAirvendOrderSheet(sheet),
                 QStringLiteral("<head><channel>SO</channel><count>2</count><paid>true</paid></head>"
                                "<masters><orderNo>A&amp;1</orderNo></masters><masters><orderNo>B&lt;2</orderNo></masters>"
                                "<note>&quot;引号&quot;&apos;</note>"));
    }

    // seg wraps one PEK to SHA segment with a Y to F cabin, and %1 takes the price elements; price
    // fills in an amount.
    void parseSeatUpGradeResult_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("parses");
        const QString seg = QStringLiteral("<flightSegICabinArray><arrApt>SHA</arrApt><depApt>PEK</depApt>"
                                           "<cabinInfos><desCabin>F</desCabin><srcCabin>Y</srcCabin>%1</cabinInfos>"
                                           "</flightSegICabinArray>");
        const QString price = QStringLiteral("<priceInfos><amount>%1</amount><currency>CNY</currency>"
                                             "<groupId>G1</groupId></priceInfos>");
        QTest::newRow("two prices") << seg.arg(price.arg("1200") + price.arg("900")) << true;
        // A price with no groupId makes the whole reply fail to parse.
        QTest::newRow("a price without groupId")
            << seg.arg("<priceInfos><amount>1</amount><currency>CNY</currency></priceInfos>") << false;
    }

    void parseSeatUpGradeResult()
    {
        QFETCH(QString, inner);
        QFETCH(bool, parses);
        // Wraps the row's elements in a SOAP envelope whose return element already carries resCode
        // and resMsg.
        const QString xml = QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                           "<soap:Body><queryResponse xmlns=\"urn:q\"><return xmlns=\"\">"
                                           "<resCode>10000</resCode><resMsg>ok</resMsg>%1</return></queryResponse>"
                                           "</soap:Body></soap:Envelope>")
                                .arg(inner);
        const std::optional<QVariantMap> result = SeatUpgradeService::parseSeatUpGradeResult(xml);
        QCOMPARE(result.has_value(), parses);
        if (!parses)
            return;
        // Walks to the first segment's first cabin. value(0) on an empty list gives an empty map,
        // so a wrong shape fails a comparison instead of crashing.
        const QVariantMap cabin =
            result->value("flightSegICabinArray").toList().value(0).toMap().value("cabinInfos").toList().value(0).toMap();
        QCOMPARE(cabin.value("desCabin").toString(), QStringLiteral("F"));
        const QVariantList prices = cabin.value("priceInfos").toList();
        QCOMPARE(prices.size(), 2);
        // Prices keep document order, so the second one is the 900.
        QCOMPARE(prices.at(1).toMap().value("amount").toString(), QStringLiteral("900"));
    }

    // The order-sheet client against the simulator: the sheet arrives as XML and each order's result
    // comes back with its transaction number.
    void postOrderSheetToSimulator()
    {
        // The simulator's upload rule for this test; the checks below expect NO1 to get code 10000
        // and NO2 to get 20001.
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:NO1")));
        std::optional<QVariantMap> received;
        bool called = false;
        AirvendService().postOrderSheet(QVariantList{order("NO1"), order("NO2")},
                                        [&](const std::optional<QVariantMap> &result) {
                                            called = true;
                                            received = result;
                                        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 15000);
        QVERIFY(received.has_value());
        QCOMPARE(received->value("resCode").toString(), QStringLiteral("10000"));
        const QVariantList orders = received->value("orderResponseList").toList();
        QCOMPARE(orders.size(), 2);
        QCOMPARE(orders.at(0).toMap().value("code").toString(), QStringLiteral("10000"));
        QCOMPARE(orders.at(1).toMap().value("code").toString(), QStringLiteral("20001"));
        QVERIFY(!orders.at(1).toMap().value("transNo").toString().isEmpty());

        // The simulator records each SOAP call. Header names are read lowercased, and the sheet
        // XML is the first parameter's value.
        const QJsonObject request = m_sim.lastRequest(QStringLiteral("receive"));
        QCOMPARE(request.value("headers").toObject().value("soapaction").toString(), QStringLiteral("receive"));
        const QString sheet = request.value("params").toArray().at(0).toObject().value("value").toString();
        QVERIFY2(sheet.contains("<masters>") && sheet.contains("<orderNo>NO2</orderNo>"), qPrintable(sheet));
        // Both orders went out in exactly one upload.
        QCOMPARE(m_sim.recordedUploads().size(), 1);
    }

    // End to end: the client's query for a priced leg reads the simulator's answer to the last price.
    void priceQueryReadsThePricesOfTheLeg()
    {
        PriceAnswer answer = queryPrices("PEK", "SHA");
        QVERIFY(answer.called);
        const std::optional<QVariantMap> &received = answer.result;
        QVERIFY(received.has_value());
        QCOMPARE(received->value("resCode").toString(), QStringLiteral("10000"));
        QCOMPARE(received->value("resMsg").toString(), QStringLiteral("成功"));
        const QVariantList segments = received->value("flightSegICabinArray").toList();
        QCOMPARE(segments.size(), 1);
        const QVariantMap segment = segments.first().toMap();
        QCOMPARE(segment.value("depApt").toString(), QStringLiteral("PEK"));
        QCOMPARE(segment.value("arrApt").toString(), QStringLiteral("SHA"));
        QStringList prices;
        for (const QVariant &c : segment.value("cabinInfos").toList()) {
            const QVariantMap cabin = c.toMap();
            for (const QVariant &p : cabin.value("priceInfos").toList()) {
                const QVariantMap price = p.toMap();
                // Each price is flattened to "src>des amount currency groupId", so all four can be
                // compared in one list.
                prices << QStringLiteral("%1>%2 %3 %4 %5")
                              .arg(cabin.value("srcCabin").toString(), cabin.value("desCabin").toString(),
                                   price.value("amount").toString(), price.value("currency").toString(),
                                   price.value("groupId").toString());
            }
        }
        // Two cabins with two prices each, in the order the reply lists them.
        QCOMPARE(prices,
                 (QStringList{"Y>F 1200 CNY G01", "Y>F 24000 QVP G01", "QT>F 1500 CNY G02", "QT>F 30000 QVP G02"}));

        // A leg the service does not price reads as its refusal.
        answer = queryPrices("PEK", "XXX");
        QVERIFY(answer.called && answer.result.has_value());
        QCOMPARE(answer.result->value("resCode").toString(), QStringLiteral("20001"));
        QVERIFY(answer.result->value("flightSegICabinArray").toList().isEmpty());
    }

    // The price query sends the access key from the settings, escapes its values and never logs the key.
    void priceQueryToSimulator()
    {
        // The key holds <, & and >, so escaping can be checked in the request.
        AirvendSettings::setSecretKey(QStringLiteral("K3y<&>secret"));
        // collect is installed here and the earlier handler is kept, to be put back further down.
        previousHandler = qInstallMessageHandler(collect);
        clearLogged();
        const PriceAnswer answer = queryPrices("PEK", "S&A");
        QVERIFY(answer.called);
        // No leg of that name is priced: the refusal reads completely.
        QVERIFY(answer.result.has_value());
        QCOMPARE(answer.result->value("resCode").toString(), QStringLiteral("20001"));
        QCOMPARE(answer.result->value("resMsg").toString(), QStringLiteral("未查询到升舱价格"));
        QVERIFY(answer.result->contains("flightSegICabinArray"));
        QCOMPARE(answer.result->value("flightSegICabinArray").toList().size(), 0);

        const QJsonObject request = m_sim.lastRequest(QStringLiteral("query"));
        const QString arg0 = request.value("params").toArray().at(0).toObject().value("value").toString();
        // The simulator writes the element back as XML, so escaped values read escaped again.
        QVERIFY2(arg0.contains("<secretKey>K3y&lt;&amp;&gt;secret</secretKey>"), qPrintable(arg0));
        // Elements come out in sorted name order. tailNo 110 comes from the client, since the test
        // passes no such value.
        QVERIFY2(arg0.contains("<arrApt>S&amp;A</arrApt><depApt>PEK</depApt><tailNo>110</tailNo>"), qPrintable(arg0));
        QVERIFY2(arg0.startsWith("<channel>SO</channel><flightDate>2024-05-01</flightDate>"), qPrintable(arg0));

        // A failed query logs the failure but not the key.
        AirvendSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        SeatUpgradeService().getSeatUpGradePrice({{"flightNo", "QV1"}}, [&](const std::optional<QVariantMap> &) {
            QFAIL("callback after a transport failure");
        });
        // Waits up to 15 s for the failure to be logged, then restores the handler and the
        // simulator's URL before the checks.
        QTRY_VERIFY_WITH_TIMEOUT(loggedText().contains("cabin price query failed"), 15000);
        qInstallMessageHandler(previousHandler);
        AirvendSettings::setBaseUrl(m_sim.baseUrl());
        // No collected message may contain any part of the key text.
        QVERIFY(!loggedText().contains("K3y"));
        // An empty key falls back to the default, which must be 11 characters long.
        AirvendSettings::setSecretKey(QString());
        QCOMPARE(AirvendSettings::secretKey(), AirvendSettings::defaultSecretKey());
        QCOMPARE(AirvendSettings::secretKey().size(), 11);
    }

    // Neither client puts a request on the wire that XML cannot hold, whatever a text holds: a lone half of a
    // surrogate pair fails the call as one without a reply does, rather than going out as another character.
    // A pair is one character and goes out as it is.
    void textXmlCannotHoldIsNeverSent_data()
    {
        QTest::addColumn<bool>("orderSheet"); // else the price query
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        // 0xD842 and 0xDFB7 are the two UTF-16 halves of U+20BB7: 0x20BB7 - 0x10000 = 0x10BB7, and
        // 0xD800 + 0x42 = 0xD842, 0xDC00 + 0x3B7 = 0xDFB7. Alone they are unpaired; together in
        // pair they form one character.
        const QString highHalf = QStringLiteral("A") + QChar(0xD842) + QStringLiteral("1");
        const QString lowHalfAtTheEnd = QStringLiteral("A1") + QChar(0xDFB7);
        const QString pair = QStringLiteral("A\U00020BB71");
        QTest::newRow("order sheet, lone high half") << true << highHalf << false;
        QTest::newRow("order sheet, lone low half at the end") << true << lowHalfAtTheEnd << false;
        QTest::newRow("order sheet, pair") << true << pair << true;
        QTest::newRow("price query, lone high half") << false << highHalf << false;
        QTest::newRow("price query, lone low half at the end") << false << lowHalfAtTheEnd << false;
        QTest::newRow("price query, pair") << false << pair << true;
    }
    void textXmlCannotHoldIsNeverSent()
    {
        QFETCH(bool, orderSheet);
        QFETCH(QString, text);
        QFETCH(bool, sent);
        previousHandler = qInstallMessageHandler(collect);
        // The guard restores the handler on every exit, including the early return a failed check
        // makes.
        const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(previousHandler); });
        clearLogged();
        // Shared with the callback, which may come after the test has given up on it.
        const auto called = std::make_shared<bool>(false);
        // Captures the shared flag by value, so a late call still has somewhere to write.
        const auto callback = [called](const std::optional<QVariantMap> &) { *called = true; };
        if (orderSheet)
            AirvendService().postOrderSheet(QVariantList{order(text)}, callback);
        else
            SeatUpgradeService().getSeatUpGradePrice(
                {{"flightNo", text}, {"flightDate", "2024-05-01"}, {"depAirport", "PEK"}, {"arrAirport", "SHA"}},
                callback);
        // A sendable text must reach the simulator unchanged inside its element.
        if (sent) {
            QTRY_VERIFY_WITH_TIMEOUT(*called, 15000);
            const QJsonObject request =
                m_sim.lastRequest(orderSheet ? QStringLiteral("receive") : QStringLiteral("query"));
            const QString value = request.value("params").toArray().at(0).toObject().value("value").toString();
            const QString element = orderSheet ? QStringLiteral("orderNo") : QStringLiteral("flightNo");
            QVERIFY2(value.contains(QStringLiteral("<%1>%2</%1>").arg(element, text)), qPrintable(value));
            return;
        }
        // The client logs the failure once the call is over; a reply would have reached the callback instead.
        const QLatin1String failure(orderSheet ? "order sheet not delivered" : "cabin price query failed");
        // Waits either for the callback or for the logged failure. The callback must not have run,
        // and the simulator, reset before this test, must have received no request at all.
        QTRY_VERIFY_WITH_TIMEOUT(*called || loggedText().contains(failure), 15000);
        QVERIFY(!*called);
        QVERIFY(m_sim.requests().isEmpty());
    }

    // The price service wants a SOAPAction header that is present and empty. The simulator's HTTP library
    // drops empty headers, so the request is read as it arrives on a socket of the test's own.
    void priceQuerySendsAnEmptySoapAction()
    {
        // A listener on a free loopback port stands in for the price service.
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        QByteArray head;
        // Collects bytes until the blank line that ends the headers, then answers with an empty
        // 200 response and closes the connection.
        connect(&listener, &QTcpServer::newConnection, this, [&listener, &head] {
            QTcpSocket *socket = listener.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &head] {
                head += socket->readAll();
                if (head.contains("\r\n\r\n")) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 0\r\n"
                                  "Connection: close\r\n\r\n");
                    socket->disconnectFromHost();
                }
            });
        });
        AirvendSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(listener.serverPort()));
        bool called = false;
        // The test waits only until the callback has run; the reply has no body.
        SeatUpgradeService().getSeatUpGradePrice({{"flightNo", "QV1234"}, {"flightDate", "2024-05-01"}},
                                                 [&called](const std::optional<QVariantMap> &) { called = true; });
        QTRY_VERIFY_WITH_TIMEOUT(called, 15000);
        // The URL is restored before the checks, so a failed check cannot leave later tests
        // pointed at this listener.
        AirvendSettings::setBaseUrl(m_sim.baseUrl());
        QStringList soapActions;
        // Header lines before the blank line, split on \n and trimmed of \r and spaces, with names
        // matched in any case: there must be exactly one SOAPAction line, with nothing after its
        // colon.
        for (const QByteArray &line : head.left(head.indexOf("\r\n\r\n")).split('\n')) {
            if (line.toLower().startsWith("soapaction"))
                soapActions << QString::fromLatin1(line.trimmed());
        }
        QCOMPARE(soapActions, QStringList{QStringLiteral("SOAPAction:")});
        // Content-Type must be text/xml with the UTF-8 charset, written exactly like this.
        QVERIFY2(head.contains("\r\nContent-Type: text/xml; charset=utf-8\r\n"), head.constData());
    }

private:
    // Declared before m_sim, so the simulator is destroyed first and the home directory after it.
    QTemporaryDir m_home;
    SimProcess m_sim;
};

// Test main with a non-GUI application object.
QTEST_GUILESS_MAIN(tst_AirvendService)
#include "tst_airvendservice.moc"
