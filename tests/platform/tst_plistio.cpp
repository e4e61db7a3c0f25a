// The property-list reader against files other writers make and files made to break them: a file is read
// whole or refused, in bounded time and memory.
#include "platform/PlistIO.h"
#include "tests/support/HostilePlists.h"

#include <QDateTime>
#include <QtTest>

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
    }
    void refusesHostileFiles()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!PlistIO::parse(file).has_value());
    }
};

QTEST_GUILESS_MAIN(tst_PlistIO)
#include "tst_plistio.moc"
