// The property-list reader and writer against files other writers make and files made to break them: a
// file is read whole or refused, in bounded time and memory; every XML file written is well-formed, and a binary
// one reads back to the tree it was written from.
#include "platform/PlistIO.h"
#include "tests/support/HostilePlists.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace
{

struct XmlDocDeleter {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// The file as a standard XML parser reads it: no recovery, no network.
XmlDoc standardRead(const QByteArray &xml)
{
    return XmlDoc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The texts of every <key> and <string> element, as that parser reads them.
void collectTexts(const xmlNode *node, QStringList *texts)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const QByteArray name(reinterpret_cast<const char *>(node->name));
        if (name == "key" || name == "string") {
            xmlChar *content = xmlNodeGetContent(node);
            texts->append(QString::fromUtf8(reinterpret_cast<const char *>(content)));
            xmlFree(content);
        }
        collectTexts(node->children, texts);
    }
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_PlistIO : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A binary file as other writers make it: every kind of value, keys and values shared between records,
    // nesting well within the cap.
    void readsBinaryFilesWhole()
    {
        BinaryPlist b;
        const int name = b.ascii("NAME"), seq = b.ascii("seq"), yes = b.boolean(true);
        int deep = b.utf16(QStringLiteral("底"));
        for (int i = 0; i < 200; ++i)
            deep = b.array({deep});
        int fan = b.integer(7);
        for (int i = 0; i < 3; ++i)
            fan = b.array(QList<int>(16, fan));
        const int r1 = b.dict({{name, b.utf16(QStringLiteral("王力𠮷"))},
                               {seq, b.integer(-3)},
                               {b.ascii("ok"), yes},
                               {b.ascii("ratio"), b.real(0.25)},
                               {b.ascii("at"), b.date(86400.5)},
                               {b.ascii("photo"), b.data(QByteArray("\x00\xff", 2))},
                               {b.ascii("deep"), deep},
                               {b.ascii("fan"), fan}});
        const int r2 = b.dict({{name, b.ascii("WANG")}, {seq, b.integer(qint64(1) << 40)}, {b.ascii("ok"), yes}});
        const std::optional<QVariant> read =
            PlistIO::parse(b.bytes(b.dict({{b.ascii("P1"), r1}, {b.ascii("P2"), r2}})));
        QVERIFY(read.has_value());

        QVariant expectedDeep = QStringLiteral("底");
        for (int i = 0; i < 200; ++i)
            expectedDeep = QVariantList{expectedDeep};
        QVariant expectedFan = qint64(7);
        for (int i = 0; i < 3; ++i)
            expectedFan = QVariantList(16, expectedFan);
        const QVariantMap expected{
            {"P1", QVariantMap{{"NAME", QStringLiteral("王力𠮷")},
                               {"seq", qint64(-3)},
                               {"ok", true},
                               {"ratio", 0.25},
                               {"at", QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), Qt::UTC)},
                               {"photo", QByteArray("\x00\xff", 2)},
                               {"deep", expectedDeep},
                               {"fan", expectedFan}}},
            {"P2", QVariantMap{{"NAME", QStringLiteral("WANG")}, {"seq", qint64(1) << 40}, {"ok", true}}}};
        QCOMPARE(read->toMap(), expected);
    }

    // Each is refused as no property list: no abort, no unbounded recursion, copying or expansion.
    void refusesHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        for (const auto &[name, bytes] : HostilePlists::queueFiles())
            QTest::newRow(name) << bytes;

        BinaryPlist b;
        const int one = b.integer(1);
        const QByteArray valid = b.bytes(b.array({one}));
        QByteArray pastLast = valid;
        pastLast[9 + 8 + 1 + 3] = char(9); // the array's member: object 9 of 2
        QTest::newRow("reference past the last object") << pastLast;
        QByteArray tableTooLong = valid;
        tableTooLong.replace(valid.size() - 24, 8, BinaryPlist::bigEndian(quint64(1) << 40, 8));
        QTest::newRow("more objects than the file holds") << tableTooLong;
        BinaryPlist c;
        const int text = c.object(QByteArray(1, char(0x4F)) + char(0x12) + BinaryPlist::bigEndian(1000, 4) + "abc");
        QTest::newRow("data longer than the file") << c.bytes(c.array({text}));

        const QByteArray plist = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist";
        QByteArray laughs = plist + " [<!ENTITY a \"aaaaaaaaaa\">";
        for (char e = 'b'; e <= 'k'; ++e)
            laughs +=
                "<!ENTITY " + QByteArray(1, e) + " \"" + ("&" + QByteArray(1, char(e - 1)) + ";").repeated(10) + "\">";
        laughs += "]><plist version=\"1.0\"><dict><key>P</key><dict><key>x</key><string>&k;</string></dict>"
                  "</dict></plist>";
        QTest::newRow("entities expanding to a hundred gigabytes") << laughs;
        QTest::newRow("external entity")
            << plist + " [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><plist version=\"1.0\"><dict><key>P</key>"
                       "<dict><key>x</key><string>&e;</string></dict></dict></plist>";
        QTest::newRow("control character in a text (XML)")
            << plist + "><plist version=\"1.0\"><dict><key>P</key><dict><key>x</key><string>bell\x07x</string>"
                       "</dict></dict></plist>";
        QTest::newRow("dictionaries nested 100000 deep (XML)")
            << plist + "><plist version=\"1.0\"><dict><key>P</key>" +
                   QByteArray("<dict><key>d</key>").repeated(100000) + "<dict/>" +
                   QByteArray("</dict>").repeated(100001) + "</plist>";
        QTest::newRow("key without a value (XML)")
            << plist + "><plist version=\"1.0\"><dict><key>P</key><dict/><key>Q</key></dict></plist>";
        // Text where only elements belong: a reader that skipped it would take a damaged file for a whole one.
        QTest::newRow("text between the elements of an array (XML)")
            << plist + "><plist version=\"1.0\"><dict><key>P</key><dict><key>x</key><array><string>a</string>"
                       "lost<string>b</string></array></dict></dict></plist>";
        QTest::newRow("text between the entries of a dictionary (XML)")
            << plist + "><plist version=\"1.0\"><dict><key>P</key>lost<dict><key>x</key><string>a</string></dict>"
                       "</dict></plist>";
        QTest::newRow("text beside the top value (XML)")
            << plist + "><plist version=\"1.0\"><dict><key>P</key><dict/></dict>lost</plist>";
        QTest::newRow("root is not plist (XML)")
            << plist + "><array><dict><key>P</key><dict><key>x</key><string>a</string></dict></dict></array>";
    }
    void refusesHostileFiles()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!PlistIO::parse(file).has_value());
    }

    // Integers past the signed range keep their 64 bits, whichever writer made the file: a binary file's
    // 16-byte integer by its low 8 bytes, an XML integer by its unsigned value; and they are written back so.
    void readsIntegersByTheir64Bits_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("value");
        const auto binary = [](quint64 high, quint64 low) {
            BinaryPlist b;
            const int n =
                b.object(QByteArray(1, char(0x14)) + BinaryPlist::bigEndian(high, 8) + BinaryPlist::bigEndian(low, 8));
            return b.bytes(b.dict({{b.ascii("n"), n}}));
        };
        const auto xml = [](const QByteArray &integer) {
            return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>n</key><integer>" + integer +
                   "</integer></dict></plist>";
        };
        const qint64 beyond = qint64((quint64(1) << 63) + 5);
        QTest::newRow("16 bytes: 2^63+5") << binary(0, (quint64(1) << 63) + 5) << beyond;
        QTest::newRow("16 bytes: -5, sign-extended") << binary(~quint64(0), quint64(-5)) << qint64(-5);
        QTest::newRow("XML: 2^63+5") << xml("9223372036854775813") << beyond;
        QTest::newRow("XML: 2^64-1") << xml("18446744073709551615") << qint64(-1);
        QTest::newRow("XML: -2^63") << xml("-9223372036854775808") << std::numeric_limits<qint64>::min();
    }
    void readsIntegersByTheir64Bits()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, value);
        const QVariantMap expected{{"n", value}};
        const std::optional<QVariant> read = PlistIO::parse(file);
        QVERIFY(read.has_value());
        QCOMPARE(read->toMap(), expected);
        QCOMPARE(PlistIO::parse(PlistIO::toXml(*read)).value_or(QVariant()).toMap(), expected);
        QCOMPARE(PlistIO::parse(PlistIO::toBinary(*read)).value_or(QVariant()).toMap(), expected);
    }

    // The binary format holds what XML cannot: a tree read from a binary file is written back to the same
    // tree, every kind of value, counts and object numbers past one byte included.
    void binaryFilesAreWrittenBackWhole()
    {
        QVariantList many;
        for (int i = 0; i < 70000; ++i)
            many.append(qint64(i) * 65537 - 1000);
        const QVariantMap tree{
            {"P1",
             QVariantMap{{"bell", QStringLiteral("bell\x07x")},
                         {"nul", QStringLiteral("王") + QChar(0) + QStringLiteral("力")},
                         {"halves", QString(QChar(0xD842)) + QStringLiteral("x") + QChar(0xDFB7)},
                         {"noncharacter", QStringLiteral("a\uffff\ufffe")},
                         {QStringLiteral("key\x01"), QStringLiteral("𠮷 and a text longer than fifteen")},
                         {"integers",
                          QVariantList{qint64(0), qint64(255), qint64(256), qint64(70000), qint64(1) << 40, qint64(-1),
                                       std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}},
                         {"real", -0.1},
                         {"at", QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 123), Qt::UTC)},
                         {"before 2001", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)},
                         {"data", QByteArray("\x00\xff", 2).repeated(20)},
                         {"yes", true},
                         {"no", false},
                         {"empty", QVariantMap()}}},
            {"P2", QVariantMap{{"many", many}}}};
        QVERIFY(PlistIO::toXml(tree).isEmpty());
        const QByteArray bytes = PlistIO::toBinary(tree);
        QVERIFY(bytes.startsWith("bplist00"));
        const std::optional<QVariant> back = PlistIO::parse(bytes);
        QVERIFY(back.has_value());
        QCOMPARE(back->toMap(), tree);

        // Past the signed range an unsigned value takes 16 bytes and reads back as its 64 bits.
        const quint64 big = (quint64(1) << 63) + 5;
        QCOMPARE(PlistIO::parse(PlistIO::toBinary(QVariantMap{{"n", big}})).value_or(QVariant()).toMap(),
                 (QVariantMap{{"n", qint64(big)}}));
        // What the reader would refuse, or no property list holds, is not written.
        QVERIFY(PlistIO::toBinary(QVariantMap{{QStringLiteral("a") + QChar(0), 1}}).isEmpty());
        QVERIFY(PlistIO::toBinary(QVariantMap{{"n", QVariant::fromValue(nullptr)}}).isEmpty());
    }

    // The binary writer at the lengths where its encoding changes, each read back to the same value: counts
    // of 15 and more follow the marker as an integer; a text beyond ASCII takes UTF-16 (also when each of its
    // characters would fit one byte); past 255 bytes of file the offsets take two bytes, past 256 objects the
    // references do.
    void binaryWriterKeepsValuesAtItsLimits_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("minBytes"); // the file is at least this long, or the row tests nothing
        const auto cut = [](const QString &pattern, int n) { return pattern.repeated(n).left(n); };
        for (const int n : {14, 15, 16}) {
            QTest::addRow("ASCII text of %d", n) << QVariant(cut(QStringLiteral("Jose "), n)) << 0;
            QTest::addRow("Latin-1 text of %d", n) << QVariant(cut(QStringLiteral("José "), n)) << 0;
            QTest::addRow("CJK text of %d", n) << QVariant(cut(QStringLiteral("约翰·史密斯"), n)) << 0;
            QTest::addRow("data of %d bytes", n) << QVariant(QByteArray(n, '\xE9')) << 0;
            QVariantMap dict;
            QVariantList array;
            for (int i = 0; i < n; ++i) {
                dict.insert(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), qint64(i));
                array.append(QStringLiteral("约翰%1").arg(i));
            }
            QTest::addRow("dictionary of %d entries", n) << QVariant(dict) << 0;
            QTest::addRow("array of %d members", n) << QVariant(array) << 0;
        }
        QVariantMap records;
        for (const QString &key : {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}) {
            records.insert(key, QVariantMap{{"NAME", QStringLiteral("José Smith")},
                                            {"CNAME", QStringLiteral("约翰·史密斯")},
                                            {"SEAT", QStringLiteral("12A")},
                                            {"seq", qint64(300)},
                                            {"at", QDateTime(QDate(2024, 5, 1), QTime(8, 30), Qt::UTC)}});
        }
        QTest::newRow("three records, past 255 bytes") << QVariant(records) << 256;
        QVariantList many;
        for (int i = 0; i < 256; ++i)
            many.append(qint64(i));
        QTest::newRow("257 objects") << QVariant(many) << 0;
    }
    void binaryWriterKeepsValuesAtItsLimits()
    {
        QFETCH(QVariant, value);
        QFETCH(int, minBytes);
        const QByteArray bytes = PlistIO::toBinary(value);
        QVERIFY(bytes.size() >= minBytes);
        const std::optional<QVariant> back = PlistIO::parse(bytes);
        QVERIFY(back.has_value());
        QCOMPARE(*back, value);
    }

    // Other writers store a date of whole milliseconds as the real nearest to its seconds, a hair above or
    // below: it is read as that millisecond, and written back as the same real.
    void readsDatesOfOtherWritersToTheMillisecond_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QDateTime>("date");
        QTest::newRow("1999-12-06 03:22:14.517")
            << -33856665.483 << QDateTime(QDate(1999, 12, 6), QTime(3, 22, 14, 517), Qt::UTC);
        QTest::newRow("2001-01-01 00:00:00.001") << 0.001 << QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0, 1), Qt::UTC);
        // Reals a hair toward zero of their millisecond, after and before 2001.
        QTest::newRow("2001-01-01 00:00:01.001") << 1.001 << QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 1), Qt::UTC);
        QTest::newRow("2000-12-31 23:59:58.999")
            << -1.001 << QDateTime(QDate(2000, 12, 31), QTime(23, 59, 58, 999), Qt::UTC);
        QTest::newRow("year 1, .123") << -63113903999.877 << QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 123), Qt::UTC);
        QTest::newRow("9999-12-31 23:59:59.999")
            << 252423993599.999 << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    }
    void readsDatesOfOtherWritersToTheMillisecond()
    {
        QFETCH(double, seconds);
        QFETCH(QDateTime, date);
        BinaryPlist b;
        const QByteArray file = b.bytes(b.dict({{b.ascii("at"), b.date(seconds)}}));
        const std::optional<QVariant> read = PlistIO::parse(file);
        QVERIFY(read.has_value());
        QCOMPARE(read->toMap().value("at").toDateTime(), date);
        quint64 bits = 0;
        std::memcpy(&bits, &seconds, sizeof bits);
        QVERIFY(PlistIO::toBinary(*read).contains(char(0x33) + BinaryPlist::bigEndian(bits, 8)));
    }

    // Dates from year 1 to 9999 are kept by either format, to the precision it holds: XML whole seconds
    // ("yyyy-MM-ddTHH:mm:ssZ", the milliseconds dropped), binary milliseconds. XML cannot write other years:
    // such a date is not written, and the old file stays.
    void datesKeepTheirValue_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("xmlText"); // empty: XML cannot hold it
        const struct {
            const char *name;
            QDateTime date;
            const char *text;
        } dates[] = {
            {"year 1", QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC), "0001-01-01T00:00:00Z"},
            {"year 999", QDateTime(QDate(999, 12, 31), QTime(23, 59, 59), Qt::UTC), "0999-12-31T23:59:59Z"},
            {"year 1000", QDateTime(QDate(1000, 1, 1), QTime(0, 0), Qt::UTC), "1000-01-01T00:00:00Z"},
            {"1920-05-01 08:30", QDateTime(QDate(1920, 5, 1), QTime(8, 30), Qt::UTC), "1920-05-01T08:30:00Z"},
            // The first second before, and the first after, what 32 bits of seconds from 2001 count.
            {"1932-12-13 20:45:51", QDateTime(QDate(1932, 12, 13), QTime(20, 45, 51), Qt::UTC), "1932-12-13T20:45:51Z"},
            {"1933-01-01", QDateTime(QDate(1933, 1, 1), QTime(0, 0), Qt::UTC), "1933-01-01T00:00:00Z"},
            {"1999-12-31 23:59:59", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC), "1999-12-31T23:59:59Z"},
            {"2069-01-01", QDateTime(QDate(2069, 1, 1), QTime(0, 0), Qt::UTC), "2069-01-01T00:00:00Z"},
            {"2069-01-19 03:14:08", QDateTime(QDate(2069, 1, 19), QTime(3, 14, 8), Qt::UTC), "2069-01-19T03:14:08Z"},
            {"2100-01-01", QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC), "2100-01-01T00:00:00Z"},
            {"2100-01-01 08:00 at UTC+8", QDateTime(QDate(2100, 1, 1), QTime(8, 0), QTimeZone(8 * 3600)),
             "2100-01-01T00:00:00Z"},
            {"9999-12-31 23:59:59", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC), "9999-12-31T23:59:59Z"},
            {"year 10000", QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC), ""},
            {"1 BC", QDateTime(QDate(-1, 12, 31), QTime(0, 0), Qt::UTC), ""},
        };
        for (const auto &d : dates) {
            QTest::newRow(d.name) << d.date << QString::fromLatin1(d.text);
            QTest::addRow("%s.999", d.name) << d.date.addMSecs(999) << QString::fromLatin1(d.text);
        }
    }
    void datesKeepTheirValue()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, xmlText);
        const QDateTime near(QDate(2024, 5, 1), QTime(8, 30), Qt::UTC);
        const QVariantMap tree{{"P1", QVariantMap{{"at", date}, {"times", QVariantList{date, near}}}},
                               {"P2", QVariantMap{{"name", QStringLiteral("José")}}}};
        QCOMPARE(PlistIO::parse(PlistIO::toBinary(tree)).value_or(QVariant()).toMap(), tree);

        const QString path = m_dir.filePath(QStringLiteral("dates.plist"));
        const QVariantMap old{{"P0", QVariantMap{{"x", QStringLiteral("old")}}}};
        QVERIFY(PlistIO::writeFile(path, old));
        QCOMPARE(PlistIO::writeFile(path, tree), !xmlText.isEmpty());
        QStringList leftOut;
        PlistIO::writablePart(tree, &leftOut);
        if (xmlText.isEmpty()) {
            QCOMPARE(PlistIO::readFile(path).value_or(QVariant()).toMap(), old);
            QCOMPARE(leftOut, QStringList({"P1/at", "P1/times/0"}));
            return;
        }
        QVERIFY(leftOut.isEmpty());
        const QByteArray written = readAll(path);
        QVERIFY2(written.contains("<date>" + xmlText.toLatin1() + "</date>"), written.constData());
        QVERIFY2(standardRead(written), written.constData());
        const QDateTime seconds = date.addMSecs(-date.time().msec());
        const QVariantMap expected{{"P1", QVariantMap{{"at", seconds}, {"times", QVariantList{seconds, near}}}},
                                   {"P2", tree.value("P2")}};
        QCOMPARE(PlistIO::readFile(path).value_or(QVariant()).toMap(), expected);
    }

    // Whatever a text holds, the file written is one that a standard XML parser reads back to the same
    // text; a text that no XML document can hold is not written, and the old file stays.
    void writtenFilesAreWellFormedXml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::newRow("tab, line feed, carriage return") << QStringLiteral("a\tb\nc\r\nd\r") << true;
        QTest::newRow("markup") << QStringLiteral("<&>\"' ]]> &amp;") << true;
        QTest::newRow("outside the basic plane") << QStringLiteral("𠮷明") << true;
        QTest::newRow("DEL and C1 controls") << QStringLiteral("\u007f\u0085\u009f") << true;
        for (char16_t c = 0; c < 0x20; ++c) {
            if (c != u'\t' && c != u'\n' && c != u'\r')
                QTest::addRow("U+%04X", unsigned(c))
                    << QStringLiteral("bell") + QChar(c) + QStringLiteral("x") << false;
        }
        QTest::newRow("U+FFFE") << QStringLiteral("a\ufffe") << false;
        QTest::newRow("U+FFFF") << QStringLiteral("a\uffff") << false;
        QTest::newRow("lone high surrogate") << QString(QChar(0xD842)) + QStringLiteral("x") << false;
        QTest::newRow("lone low surrogate") << QStringLiteral("x") + QChar(0xDFB7) << false;
    }
    void writtenFilesAreWellFormedXml()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        const QString path = m_dir.filePath(QStringLiteral("queue.plist"));
        const QVariantMap old{{"P0", QVariantMap{{"x", QStringLiteral("old")}}}};
        for (const QVariantMap &tree : {QVariantMap{{"P1", QVariantMap{{"text", text}}}},
                                        QVariantMap{{"P1", QVariantMap{{text, QStringLiteral("value")}}}}}) {
            QVERIFY(PlistIO::writeFile(path, old));
            QCOMPARE(PlistIO::writeFile(path, tree), storable);
            const QByteArray written = readAll(path);
            const XmlDoc doc = standardRead(written);
            QVERIFY2(doc, written.constData());
            QStringList texts;
            collectTexts(xmlDocGetRootElement(doc.get()), &texts);
            QVERIFY(texts.contains(storable ? text : QStringLiteral("old")));
            const std::optional<QVariant> back = PlistIO::parse(written);
            QVERIFY(back.has_value());
            QCOMPARE(back->toMap(), storable ? tree : old);
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_PlistIO)
#include "tst_plistio.moc"
