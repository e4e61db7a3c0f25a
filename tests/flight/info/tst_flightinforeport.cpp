/*
 * Tests the parsing and formatting behind the flight information pages. parseInfoReport reads a
 * JSON report for one leg into FlightInfoFields and returns the indices of the pages that have
 * content, and separate helpers turn single values, contacts, crew lists, times, gates and titles
 * into display text. Report files come from the flightinfo folder under the directory named by
 * VAKO_TEST_DATA. The document helper turns an empty name into no document and a file it cannot
 * open into a placeholder object.
 */
#include "flight/info/FlightInfoReport.h"

#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QTextDocument>
#include <QtTest>

#include <ctime>

using namespace FlightInfoReport;

namespace
{

// An empty name stands for no document at all. A file that cannot be opened gives an object
// holding only an "unreadable" key, so parsing sees a document without any report rows.
std::optional<QJsonObject> document(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    QFile f(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/flightinfo/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject{{QStringLiteral("unreadable"), name}};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Only the flight id and the two airport codes are set, and these are what the report rows are
// matched against in the rows below.
_FlightEntity leg(const QString &flightId, const QString &from, const QString &to)
{
    _FlightEntity f;
    f.flightId = flightId;
    f.departCode = from;
    f.arrivalCode = to;
    return f;
}

_CrewEntity crew(const QString &post, const QString &name, const QString &code)
{
    _CrewEntity c;
    c.post = post;
    c.stewardName = name;
    c.stewardCode = code;
    return c;
}

} // namespace

class TestFlightInfoReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase()
    {
        qunsetenv("TZ");
        tzset();
    }

    // pages is the list parseInfoReport returns, and texts holds the eight fields in the order of
    // the column comment. The same three-city document gives different pages for the first and
    // second legs. Another flight id still finds distance and landmark but none of the other
    // fields. hasCrew adds page 7 only when a document is given, as the "no document" row returns
    // just 0.
    void report_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("flightId");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("hasCrew");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QStringList>("texts"); // distance, landmark, mealF, mealC, ciq, station, contact, stay
        QTest::newRow("first leg of three cities")
            << "three-city.json" << "1234" << "PEK" << "SHA" << false << QList<int>{0, 1, 2, 3, 4, 5, 6}
            << QStringList{"1178", "泰山\n济南", "早餐", "", "无联检", "上海",
                           "站长: 张\n工作电话: 021-1\n手机: 13800001111, 13900002222", "过站"};
        QTest::newRow("leg between the second and third city")
            << "three-city.json" << "1234" << "SHA" << "CAN" << true << QList<int>{0, 1, 2, 4, 5, 7}
            << QStringList{"1212", "武夷山", "正餐", "", "", "广州", "站长: 黄\n手机: 13900003333", "榕庭驿馆"};
        QTest::newRow("route rows of another flight name nothing")
            << "three-city.json" << "5678" << "PEK" << "SHA" << true << QList<int>{0, 1, 7}
            << QStringList{"1178", "泰山\n济南", "", "", "", "", "", ""};
        QTest::newRow("a city without a name matches nothing")
            << "unnamed-city.json" << "1234" << "PEK" << "SHA" << false << QList<int>{0, 1}
            << QStringList{"", "", "", "", "", "", "", ""};
        QTest::newRow("name and mobile only") << "contacts.json" << "1234" << "PEK" << "SHA" << false << QList<int>{0, 4}
                                              << QStringList{"", "", "", "", "", "上海", "站长: 李四\n手机: 13800001111", ""};
        QTest::newRow("no document") << "" << "1234" << "PEK" << "SHA" << true << QList<int>{0}
                                     << QStringList{"", "", "", "", "", "", "", ""};
    }
    void report()
    {
        QFETCH(QString, file);
        QFETCH(QString, flightId);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, hasCrew);
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, texts);
        FlightInfoFields f;
        QCOMPARE(parseInfoReport(document(file), leg(flightId, from, to), hasCrew, f), pages);
        QCOMPARE((QStringList{f.distance, f.landmark, f.mealF, f.mealC, f.ciq, f.stationName, f.stationInfo, f.stayInfo}),
                 texts);
    }

    void rowsNotFoundKeepTheirFields()
    {
        // contacts.json fills only the station fields, so fields set beforehand keep their values
        // and the page list matches the "name and mobile only" row.
        FlightInfoFields f;
        f.mealF = QStringLiteral("kept");
        f.distance = QStringLiteral("9");
        QCOMPARE(parseInfoReport(document(QStringLiteral("contacts.json")), leg("1234", "PEK", "SHA"), false, f),
                 (QList<int>{0, 4}));
        QCOMPARE(f.mealF, QStringLiteral("kept"));
        QCOMPARE(f.distance, QStringLiteral("9"));
        // Nulls read as empty text.
        QCOMPARE(f.stayInfo, QString());
        QVERIFY(!f.stayInfo.isNull());
    }

    // Parts come in the order NAME, TEL_NUM, MOBILE, FAX, EMAIL, each as a label and value joined
    // by "\n", and a "/" between mobile numbers becomes ", ". In the break row the raw join is
    // name "A\n", a "\n" separator, then the fax label and "\n\n3". One pass folding each double
    // break gives "A\n" and then "\n3".
    void contactText_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("two numbers")
            << QVariantMap{{"FIELD_MANAGER_MOBILE", "13800001111/13900002222"}} << "手机: 13800001111, 13900002222";
        QTest::newRow("all five") << QVariantMap{{"FIELD_MANAGER_NAME", "A"},     {"FIELD_MANAGER_TEL_NUM", "1"},
                                                 {"FIELD_MANAGER_MOBILE", "2"},   {"FIELD_MANAGER_FAX", "3"},
                                                 {"FIELD_MANAGER_EMAIL", "a@b"}}
                                  << "站长: A\n工作电话: 1\n手机: 2\n传真: 3\n电子邮件: a@b";
        // One pass over double line breaks: a triple break keeps two.
        QTest::newRow("line breaks in a value")
            << QVariantMap{{"FIELD_MANAGER_NAME", "A\n"}, {"FIELD_MANAGER_FAX", "\n\n3"}} << "站长: A\n传真: \n3";
        QTest::newRow("none") << QVariantMap{} << "";
    }
    void contactText()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QString, text);
        QCOMPARE(FlightInfoReport::contactText(row), text);
    }

    // An absent value gives empty text, while JSON null gives an empty but non-null string.
    // Numbers print as plain text such as "1178" and "-1.5". clearNull turns null members into
    // empty strings and converts the other values as usual.
    void values()
    {
        QCOMPARE(valueText(QJsonValue()), QString());
        QVERIFY(!valueText(QJsonValue::Null).isNull());
        QCOMPARE(valueText(QJsonValue(1178)), QStringLiteral("1178"));
        QCOMPARE(valueText(QJsonValue(-1.5)), QStringLiteral("-1.5"));
        QCOMPARE(valueText(QJsonValue(QStringLiteral("x"))), QStringLiteral("x"));
        const QVariantMap row = clearNull(QJsonObject{{"a", QJsonValue::Null}, {"b", 2}});
        QCOMPARE(row.value("a").toString(), QString());
        QCOMPARE(row.value("b").toString(), QStringLiteral("2"));
    }

    void crewTable()
    {
        // The header spans all three columns. Body rows come in reverse of the given order and
        // names are HTML-escaped, so a name holding markup shows as literal text once
        // QTextDocument renders the page.
        const QString html = crewTableHtml({crew("FA", "A", "1"), crew("SS", "<b>A&B</b>", "2"), crew("PS", "C", "3")});
        QVERIFY(html.startsWith(QStringLiteral("<thead class=\"bg-primary\"><tr><td class=\"table-h1\" colspan=\"3\">"
                                               "机组人员信息</td></tr><tr><td>职位</td><td>姓名</td><td>工号</td></tr></thead>")));
        // Reverse store order; texts shown literally.
        QVERIFY(html.endsWith(QStringLiteral("<tbody><tr><td>PS</td><td>C</td><td>3</td></tr>"
                                             "<tr><td>SS</td><td>&lt;b&gt;A&amp;B&lt;/b&gt;</td><td>2</td></tr>"
                                             "<tr><td>FA</td><td>A</td><td>1</td></tr></tbody>")));
        QTextDocument doc;
        doc.setHtml(crewPageHtml(crewPageTemplate(), html));
        QVERIFY(doc.toPlainText().contains(QStringLiteral("<b>A&B</b>")));
    }

    void pageTemplate()
    {
        // The placeholder is replaced once and literally: neither a '%' nor a second "%@" is a format.
        QCOMPARE(crewPageHtml(QStringLiteral("w:100%;%@|%@"), QStringLiteral("%1<td>")),
                 QStringLiteral("w:100%;%1<td>|%@"));
        // The template holds exactly one placeholder and the two classes that the crew table's
        // header uses.
        const QString templ = crewPageTemplate();
        QCOMPARE(templ.count(QStringLiteral("%@")), 1);
        QVERIFY(templ.contains(QStringLiteral(".bg-primary")) && templ.contains(QStringLiteral(".table-h1")));
    }

    // Date and time text with dashes, or with slashes and seconds, yields HH:mm, and text without
    // a date yields nothing. timeRangeText joins start, " - ", end and suffix, so an empty end
    // leaves two spaces before the suffix.
    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("time");
        QTest::newRow("dashes") << "2013-05-01 08:05" << "08:05";
        QTest::newRow("slashes with seconds") << "2013/05/01 08:05:00" << "08:05";
        QTest::newRow("other text") << "08:05" << "";
        QTest::newRow("empty") << "" << "";
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QString, time);
        QCOMPARE(flightFormatTime(text), time);
        QCOMPARE(timeRangeText(text, QString(), QStringLiteral(" (北京)")), time + QStringLiteral(" -  (北京)"));
    }

    void gates()
    {
        QCOMPARE(gateText(QStringLiteral("PVG"), QStringLiteral("12")), QStringLiteral("PVG GATE12"));
        // An empty gate still leaves the space after the code.
        QCOMPARE(gateText(QStringLiteral("PVG"), QString()), QStringLiteral("PVG "));
    }

    // Type 1 shows the bare number. Type 2 adds the day after the local date and type 0 the day
    // before, with a space before the parenthesis: in Shanghai, 1 May gives May02, while in UTC,
    // 30 April gives May01 and April29.
    void title_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("flightType");
        QTest::addColumn<QString>("title");
        // 2024-04-30 16:30 UTC is 1 May 00:30 in Shanghai.
        QTest::newRow("today") << QByteArray("Asia/Shanghai") << 1 << "QV1234";
        QTest::newRow("tomorrow Shanghai") << QByteArray("Asia/Shanghai") << 2 << "QV1234 (May02)";
        QTest::newRow("tomorrow UTC") << QByteArray("UTC") << 2 << "QV1234 (May01)";
        QTest::newRow("yesterday UTC") << QByteArray("UTC") << 0 << "QV1234 (April29)";
    }
    void title()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, flightType);
        QFETCH(QString, title);
        // TZ is set and tzset called before toLocalTime, which gives the local date the title
        // counts from; cleanupTestCase clears it again.
        qputenv("TZ", zone);
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime now = QDateTime(QDate(2024, 4, 30), QTime(16, 30), Qt::UTC).toLocalTime();
        QCOMPARE(titleText(QStringLiteral("QV1234"), flightType, now), title);
    }
};

QTEST_MAIN(TestFlightInfoReport)
#include "tst_flightinforeport.moc"
