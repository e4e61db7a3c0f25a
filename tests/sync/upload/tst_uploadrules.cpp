// The upload list's row texts, the code table's texts, the row buttons and the payload of each kind.
#include "sync/soap/SOAPObject.h"
#include "sync/upload/OrderServiceXml.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadRowText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace
{
// Parses the text as JSON and turns it into a map; text that is not a JSON object gives an empty
// map, so a typo in a row's JSON shows up as missing fields rather than as an error.
QVariantMap json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

// Code-to-text table handed to rowFor; "XX" is deliberately absent so the preference row can show
// what an unknown code turns into.
UploadRowText::CodeMapping mapping()
{
    return {{"W", "靠窗"}, {"ZH", "中文"}, {"S1", "严重"}, {"BLUE", "蓝色"}};
}
} // namespace

class tst_UploadRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");

        // The title joins PF and PG, then a space, then FN and GN; the detail joins ID, MP and A1
        // with single spaces.
        QTest::newRow("enrolment") << 0
                                   << json(R"({"PF":"Mr","PG":"张","FN":"ZHANG","GN":"SAN","ID":"110","MP":"139",
                                               "A1":"北京","_PKEY":"k"})")
                                   << "Mr张 ZHANGSAN" << "110 139 北京";
        // Absent fields become empty strings but their separators stay, so the title is " LI" and
        // the detail is two spaces.
        QTest::newRow("enrolment with missing fields") << 0 << json(R"({"FN":"LI"})") << " LI" << "  ";
        // The expected detail starts with a blank for COLOR's unmapped "XX", then LANG and SEAT in
        // sorted key order, with the special request last.
        QTest::newRow("preference: mapped codes in key order, unknown code blank, requests last")
            << 1
            << json(R"({"INDIVIDUAL":{"ENGLISHNAME":"WANG","CHINESENAME":"王"},
                        "PREFERENCE":{"SEAT":"W","LANG":"ZH","COLOR":"XX","TABOO":"BLUE","SPECIALREQUESTS":"轮椅"}})")
            << "WANG王" << " 中文 靠窗 轮椅";
        // The description "W" stays literal although W is a mapping key; only severities go
        // through the mapping.
        QTest::newRow("service event: severity mapped, description as is")
            << 2
            << json(R"({"PASSENGERSERVICEEVENTINFO":{"INDIVIDUAL":{"ENGLISHNAME":"LI","CHINESENAME":"李"},
                        "SERVICEEVENT":[{"EVENTSEVERITY":"S1","EVENTDESCRIPTION":"W"},{"EVENTSEVERITY":"X"}]}})")
            << "LI李" << "严重 W";
        // Coordinates come out with two decimals whether stored as text or number: "116.4" gives
        // 116.40 and 39.9051 gives 39.91.
        QTest::newRow("feedback") << 3
                                  << json(R"({"fbDesc":"座椅故障","fltInfo":"QV1234 20240501","lng":"116.4",
                                              "lat":39.9051})")
                                  << "" << "座椅故障\nQV1234 20240501 116.40,39.91";
        // "2024-05-01" becomes [20240501], and status "20" appends 取消 after a space.
        QTest::newRow("upgrade paid in cash")
            << 4
            << json(R"({"flight":{"flightDate":"2024-05-01","flightNo":"QV1234"},
                        "customer":{"eName":"ZHAO","cName":"赵"},
                        "cart":{"seatUpgrade":{"newSeatNo":"2A","newTicketNo":"999-1"}},
                        "payments":[{"totalAmount":"1200","currency":"CNY"}],"orderStatus":"20"})")
            << "ZHAO赵" << "[20240501] QV1234航班升舱至2A，支付1200CNY，发票号999-1 取消";
        // An empty date gives "[]", status "99" leaves an empty text after the trailing space, the
        // absent ticket number drops the invoice part, and the numeric amount prints as 30000.
        QTest::newRow("upgrade paid in points, unknown status")
            << 4
            << json(R"({"flight":{"flightDate":"","flightNo":"QV1"},"customer":{},
                        "cart":{"seatUpgrade":{"newSeatNo":"1C"}},
                        "payments":[{"totalAmount":30000,"currency":"QVP"}],"orderStatus":"99"})")
            << "" << "[] QV1航班升舱至1C，支付30000QVP ";
        // CNY is paid twice; the later 25.5 replaces 10, while the single QVP payment gives 500.
        QTest::newRow("shopping: last payment of each sort wins")
            << 5
            << json(R"({"customer":{"ffpName":"钱","ffpNo":"QV88"},
                        "payments":[{"currency":"CNY","totalAmount":"10"},{"currency":"QVP","totalAmount":"500"},
                                    {"currency":"CNY","totalAmount":"25.5"}]})")
            << "钱 QV88" << "消费25.5元，积分500点";
        // With no payments both amounts are empty, leaving only their units.
        QTest::newRow("shopping without payments") << 5 << json(R"({"customer":{"ffpName":"钱","ffpNo":"1"}})")
                                                   << "钱 1" << "消费元，积分点";
        // Depict is percent-decoded, and the three Item entries give the count 3.
        QTest::newRow("recycling sheet: percent escapes decoded")
            << 6
            << json(R"({"DisDate":"20240501","Flight":"QV1234","ProCode":"P9","Cabin":"Y",
                        "Depict":"%E7%A0%B4%E6%8D%9F 2","Item":[{},{},{}]})")
            << "[20240501] QV1234 #P9" << "Y舱共回收3种物资 破损 2";
    }

    void rowTexts()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, record);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        const UploadRow row = UploadRowText::rowFor(kind, record, mapping());
        QCOMPARE(row.title, title);
        QCOMPARE(row.detail, detail);
        // Only feedback, kind 3, is shown as a single text.
        QCOMPARE(row.singleText, kind == 3);
        QVERIFY(!row.stripOnly);
    }

    // An empty SERVICEEVENT list turns the row into a bare strip with no texts, even with no
    // mapping given.
    void serviceEventWithoutEventsIsOnlyAStrip()
    {
        const UploadRow row = UploadRowText::rowFor(
            2, json(R"({"PASSENGERSERVICEEVENTINFO":{"INDIVIDUAL":{"ENGLISHNAME":"LI"},"SERVICEEVENT":[]}})"), {});
        QVERIFY(row.stripOnly);
        QVERIFY(row.title.isEmpty() && row.detail.isEmpty());
    }

    void codeMappingOrderAndOverwrite()
    {
        const QVariantMap table{
            {"座位位置", QVariantList{QVariantMap{{"code", "W"}, {"chn", "靠窗"}, {"eng", "Window"}}}},
            {"沟通话题", QVariantList{QVariantMap{{"code", "W"}, {"chn", "天气"}}}},
            {"语言", QVariantList{QVariantMap{{"code", 1}, {"chn", "中文"}}}},
            {"未使用", QVariantList{QVariantMap{{"code", "U"}, {"chn", "不读"}}}},
            {"餐食类型", QStringLiteral("not a list")}};
        const UploadRowText::CodeMapping m = UploadRowText::codeMapping(table);
        // W is defined under two categories, and the expected 天气 shows that the 沟通话题 entry
        // overwrites the 座位位置 one.
        QCOMPARE(m.value("W"), QStringLiteral("天气"));
        // A numeric code is keyed by its text, so 1 is found as "1".
        QCOMPARE(m.value("1"), QStringLiteral("中文"));
        // Category 未使用 is not read, and the non-list value under 餐食类型 is skipped without failing.
        QVERIFY(!m.contains("U"));
        QCOMPARE(UploadRowText::codeCategories().size(), 13);
    }

    void buttonsAndTags()
    {
        // Kind 0 gets a button title only when the flag is true; kinds 1 to 3 get none even then.
        QCOMPARE(UploadRowText::rowButtonTitle(0, false), QString());
        QCOMPARE(UploadRowText::rowButtonTitle(0, true), QStringLiteral("修改"));
        for (int kind : {1, 2, 3})
            QCOMPARE(UploadRowText::rowButtonTitle(kind, true), QString());
        QCOMPARE(UploadRowText::rowButtonTitle(4, false), QStringLiteral("查看"));
        QCOMPARE(UploadRowText::rowButtonTitle(5, false), QStringLiteral("查看"));
        QCOMPARE(UploadRowText::rowButtonTitle(6, false), QStringLiteral("修改"));

        // Tag layout is 100000000 + kind × 10000 + row, so kind 6 row 12 gives 100060012; a row of
        // 10000 or more would reach into the kind's digits, which is why 9999 is the edge case
        // checked.
        QCOMPARE(UploadRowText::buttonTag(6, 12), 100000000 + 6 * 10000 + 12);
        QCOMPARE(UploadRowText::kindAndRowOfTag(100060012), std::make_pair(6, 12));
        QCOMPARE(UploadRowText::kindAndRowOfTag(UploadRowText::buttonTag(0, 9999)), std::make_pair(0, 9999));
    }

    void flightDateAndStatus()
    {
        // Dashes are removed from the date; an empty date stays empty.
        QCOMPARE(UploadRowText::flightDateText("2024-05-01"), QStringLiteral("20240501"));
        QCOMPARE(UploadRowText::flightDateText(""), QString(""));
        QCOMPARE(UploadRowText::orderStatusText("10"), QStringLiteral("正常"));
        QCOMPARE(UploadRowText::orderStatusText("50"), QStringLiteral("退单"));
    }

    void payloads()
    {
        const QVariantList records{QVariantMap{{"ProCode", "P1"}, {"n", 1}}, QVariantMap{{"ProCode", "P2"}}};
        // Kind 0 wraps the records in a RegGroup object; the integer 1 stays 1, with no decimal
        // part.
        QCOMPARE(UploadPayload::payloadTextFor(0, records),
                 QStringLiteral(R"({"RegGroup":[{"ProCode":"P1","n":1},{"ProCode":"P2"}]})"));
        QCOMPARE(UploadPayload::payloadTextFor(1, records).left(28), QStringLiteral(R"({"PASSENGERPREFERENCEINFO":[)"));
        // Kinds 2 and 3 send the bare array, and an empty record list gives "[]".
        QCOMPARE(UploadPayload::payloadTextFor(2, records), QStringLiteral(R"([{"ProCode":"P1","n":1},{"ProCode":"P2"}])"));
        QCOMPARE(UploadPayload::payloadTextFor(3, {}), QStringLiteral("[]"));

        for (int kind : {4, 5}) {
            // Kinds 4 and 5 put the records under "masters" of a template map whose other fields
            // must survive.
            const QVariantMap sheet = UploadPayload::payloadFor(kind, records).toMap();
            QCOMPARE(sheet.value("masters").toList(), records);
            QVERIFY2(sheet.size() > 1, "the template's own fields are kept");
        }
        const QVariantMap doc = UploadPayload::payloadFor(6, records).toMap();
        // Kind 6 nests the records three levels down, under IF02, root, List, beside the
        // template's other root fields.
        QCOMPARE(doc.value("IF02").toMap().value("root").toMap().value("List").toList(), records);
        QVERIFY(doc.value("IF02").toMap().value("root").toMap().size() > 1);
        // The sheet id is the first record's ProCode; an empty list gives an empty string.
        QCOMPARE(UploadPayload::sheetIdFor(records), QStringLiteral("P1"));
        QCOMPARE(UploadPayload::sheetIdFor({}), QString(""));
        // There are seven saved-data files, one for each kind from 0 to 6.
        QCOMPARE(UploadPayload::savedDataFiles().size(), 7);
        QCOMPARE(UploadPayload::groupNames().at(5), QStringLiteral("Airvend"));
    }

    // Whatever a record's text holds, the request that carries its payload is well-formed XML, and the JSON read
    // out of it gives back the text as it was queued, every character XML cannot hold included.
    void payloadTextStandsInARequest_data()
    {
        QTest::addColumn<QString>("text");
        // Wraps the code units between "a" and "b", so each odd unit sits inside ordinary text
        // rather than at an edge.
        const auto units = [](std::initializer_list<char16_t> codes) {
            QString s = QStringLiteral("a");
            for (const char16_t c : codes)
                s += QChar(c);
            return s + QStringLiteral("b");
        };
        // Control characters from here to U+001F are ones XML 1.0 cannot carry literally.
        QTest::newRow("NUL") << units({0x0000});
        QTest::newRow("U+0001") << units({0x0001});
        QTest::newRow("bell") << units({0x0007});
        QTest::newRow("backspace") << units({0x0008});
        QTest::newRow("vertical tab") << units({0x000B});
        QTest::newRow("form feed") << units({0x000C});
        QTest::newRow("U+001F") << units({0x001F});
        // Lone or reversed surrogate halves and the noncharacters U+FFFE and U+FFFF cannot appear
        // in XML either.
        QTest::newRow("lone high half") << units({0xD842});
        QTest::newRow("lone low half") << units({0xDFB7});
        QTest::newRow("halves in the wrong order") << units({0xDFB7, 0xD842});
        QTest::newRow("U+FFFE") << units({0xFFFE});
        QTest::newRow("U+FFFF") << units({0xFFFF});
        QTest::newRow("U+FFFE U+FFFF") << units({0xFFFE, 0xFFFF});
        QTest::newRow("U+FFFE between pairs") << units({0xD842, 0xDFB7, 0xFFFE, 0xD842, 0xDFB7});
        // These rows hold characters XML does allow, as a control, so they must come back
        // unchanged too.
        QTest::newRow("tab, line feed, carriage return") << units({0x0009, 0x000A, 0x000D});
        QTest::newRow("U+FFFD, U+E000 and a pair") << units({0xFFFD, 0xE000, 0xD842, 0xDFB7});
        // Markup and an entity-like text must be escaped, not read as elements.
        QTest::newRow("markup") << QStringLiteral(R"(<a href="x">&amp;</a>')");
    }
    void payloadTextStandsInARequest()
    {
        QFETCH(QString, text);
        const QString payload = UploadPayload::payloadTextFor(3, {QVariantMap{{"fbDesc", text}}});
        // Builds a SubmitFeedback request that carries the payload as its json parameter.
        const QByteArray envelope = SOAPObject().envelope(QStringLiteral("SubmitFeedback"), {{"json", payload}});
        const OrderServiceXml::Doc doc = OrderServiceXml::parse(QString::fromUtf8(envelope));
        // On a parse failure the envelope itself is printed as the message.
        QVERIFY2(doc, envelope.constData());
        // Walks from the document root to soap:Body and then to the operation element, whose json
        // child holds the text.
        _xmlNode *operation = OrderServiceXml::firstChild(
            OrderServiceXml::firstChild(OrderServiceXml::root(doc), "soap:Body"), "SubmitFeedback");
        const QString received = OrderServiceXml::childText(operation, "json");
        // The text read back must equal the queued payload exactly, before it is parsed as JSON.
        QCOMPARE(received, payload);
        const QJsonArray records = QJsonDocument::fromJson(received.toUtf8()).array();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().toObject().value(QStringLiteral("fbDesc")).toString(), text);
    }
};

// Builds a main function without a GUI application; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_UploadRules)
#include "tst_uploadrules.moc"
