/*
 * Checks DictManager, which keeps one offline queue as a plist dictionary from key to record at
 * Documents/<folder>/<queue>.plist. Records come back sorted by key, with the key added as "_PKEY"
 * on the returned copies only. A write that cannot be stored, or that meets a file that does not
 * parse, fails and leaves the file's bytes as they were. A binary file from another writer stays
 * binary while it holds texts that XML cannot hold. init gives every slot a fresh home, so no
 * queue file carries over.
 */
#include "platform/AppPaths.h"
#include "store/DictManager.h"
#include "platform/PlistIO.h"
#include "tests/support/HostilePlists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDictManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_run = 0;

    // A minimal record whose "name" lets a slot tell which record sits under which key.
    static QVariantMap rec(const QString &name) { return {{"name", name}, {"n", qint64(1)}}; }
    // Reads the "_PKEY" that loadArray adds to each returned row, giving the keys in returned
    // order.
    static QStringList keysOf(const QVariantList &rows)
    {
        QStringList keys;
        for (const QVariant &r : rows)
            keys << r.toMap().value("_PKEY").toString();
        return keys;
    }
    // Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        AppPaths::setHome(m_dir.path() + "/home" + QString::number(++m_run));
    }

    // Keys sort by UTF-16 code unit, not by number or by case: digits, then uppercase, then '_',
    // then lowercase, so "10" comes before "9".
    void listsInCodeUnitOrderWithKeyOnCopiesOnly()
    {
        DictManager m(QueueFiles::Feedback);
        for (const QString &k : QStringList{"a", "9", "B", "10", "Z", "_x"})
            QVERIFY(m.saveData(rec(k), k));
        const QVariantList withPk = m.loadArray();
        QCOMPARE(keysOf(withPk), QStringList({"10", "9", "B", "Z", "_x", "a"}));
        // Row 1 is key "9" and carries the record that was saved under it.
        QCOMPARE(withPk.at(1).toMap().value("name").toString(), QString("9"));

        // loadArrayWithPK(false) leaves "_PKEY" out, and the file never holds it for records saved
        // without one.
        for (const QVariant &r : m.loadArrayWithPK(false))
            QVERIFY(!r.toMap().contains("_PKEY"));
        const QVariantMap onDisk = PlistIO::readFile(m.getDataFilePath())->toMap();
        QCOMPARE(onDisk.size(), 6);
        for (const QVariant &r : onDisk)
            QVERIFY(!r.toMap().contains("_PKEY"));
        // With no folder set, a queue lives in OfflineData under Documents.
        QVERIFY(m.getDataFilePath().endsWith("/Documents/OfflineData/Feedback.plist"));
        QCOMPARE(m.folder(), QString("OfflineData"));
    }

    void secondSaveUnderSameKeyReplaces()
    {
        DictManager m(QueueFiles::PassengerPreference);
        // The second save under P1 replaces the first rather than adding a row.
        QVERIFY(m.saveData(rec("first"), "P1"));
        QVERIFY(m.saveData(rec("second"), "P1"));
        const QVariantList rows = m.loadArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value("name").toString(), QString("second"));
        // A record handed out with its key and stored back keeps "_PKEY": the writer's choice.
        QVERIFY(m.saveData(rows.first().toMap(), "P1"));
        QVERIFY(m.loadDict()->value("P1").toMap().contains("_PKEY"));
    }

    // Queue records carry personal data: every write leaves the file readable by its owner only, also
    // one that an older version left open to all.
    void queueFilesAreOwnerOnly()
    {
        DictManager m(QueueFiles::MembershipApplication);
        // When the current user owns the file, Qt reports that user's rights as both Owner and
        // User flags, so the expected set holds all four.
        const QFileDevice::Permissions ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        QVERIFY(m.saveData(rec("first"), "M1"));
        QCOMPARE(QFile::permissions(m.getDataFilePath()), ownerOnly);

        // Widens the rights to group and others, then checks that a delete, and not only a save,
        // narrows them again.
        QVERIFY(
            QFile::setPermissions(m.getDataFilePath(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(m.delKey("M1"));
        QCOMPARE(QFile::permissions(m.getDataFilePath()), ownerOnly);
    }

    void unreadableFileIsReportedAndLeftIntact_data()
    {
        // Garbage, a cut-off document, a root that is a list, an empty file, and records that are
        // not dictionaries all count as unreadable.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("not a plist \x01\x02");
        QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>");
        QTest::newRow("array root") << PlistIO::toXml(QVariantList{QString("x")});
        QTest::newRow("empty file") << QByteArray();
        // A record that is no dictionary could be neither listed nor sent; rewriting the file would lose it.
        QTest::newRow("record is text") << PlistIO::toXml(QVariantMap{{"A", rec("a")}, {"B", QString("text")}});
        QTest::newRow("record is a list") << PlistIO::toXml(QVariantMap{{"A", QVariantList{rec("a")}}});
    }
    // Every read reports failure (loadArray by an empty list, the others by nullopt) and every
    // write fails, even deleting a key that is not there. So nothing overwrites records that could
    // not be read.
    void unreadableFileIsReportedAndLeftIntact()
    {
        QFETCH(QByteArray, content);
        DictManager m(QueueFiles::ShoppingOrder);
        const QString path = m.getDataFilePath();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QVERIFY(!m.loadDict().has_value());
        QVERIFY(m.loadArray().isEmpty());
        QVERIFY(!m.readArrayWithPK(false).has_value());
        QVERIFY(!m.saveData(rec("new"), "K"));
        QVERIFY(!m.delKey("k"));
        QVERIFY(!m.delByRowNo(0));
        QCOMPARE(bytes(path), content);
    }

    void unstorableRecordKeepsOldFile()
    {
        // A nested null cannot be stored, so the save fails before the file is touched; an empty
        // key is refused as well.
        DictManager m(QueueFiles::MembershipApplication);
        QVERIFY(m.saveData(rec("ok"), "A"));
        const QByteArray before = bytes(m.getDataFilePath());
        QVariantMap bad{{"nested", QVariantMap{{"n", QVariant::fromValue(nullptr)}}}};
        QVERIFY(!m.saveData(bad, "B"));
        QCOMPARE(bytes(m.getDataFilePath()), before);
        QVERIFY(!m.saveData(rec("x"), QString()));
    }

    // A key that XML cannot hold is refused as a text of the record is, and named for the crew's message as a
    // key (""); the queue stays XML and as it was. A key that XML can hold is stored.
    void keyXmlCannotHoldKeepsOldFile_data()
    {
        // Refused: control characters other than tab and line feed, NUL, a lone half of a
        // surrogate pair, U+FFFE and U+FFFF. A whole surrogate pair such as U+20BB7 is accepted.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ok");
        QTest::newRow("bell") << QStringLiteral("K\a2") << false;
        QTest::newRow("NUL") << QStringLiteral("K") + QChar(0) + QStringLiteral("2") << false;
        QTest::newRow("unit separator") << QStringLiteral("K\x1f") << false;
        QTest::newRow("lone high half") << QStringLiteral("K") + QChar(0xD842) << false;
        QTest::newRow("lone low half") << QStringLiteral("K") + QChar(0xDFB7) + QStringLiteral("2") << false;
        QTest::newRow("U+FFFE") << QStringLiteral("K\uFFFE2") << false;
        QTest::newRow("U+FFFF") << QStringLiteral("K\uFFFF") << false;
        QTest::newRow("surrogate pair") << QStringLiteral("K\U00020BB72") << true;
        QTest::newRow("tab and line feed") << QStringLiteral("K\t\n2") << true;
    }
    void keyXmlCannotHoldKeepsOldFile()
    {
        QFETCH(QString, key);
        QFETCH(bool, ok);
        DictManager m(QueueFiles::ShoppingOrder);
        QVERIFY(m.saveData(rec("a"), "A"));
        const QByteArray before = bytes(m.getDataFilePath());
        // unstorableFields names each field XML cannot hold, and the key's name is the empty
        // string, so a bad key gives a one-item list holding an empty string.
        QCOMPARE(DictManager::unstorableFields(rec("k"), key), ok ? QStringList() : QStringList{QString()});
        QCOMPARE(m.saveData(rec("k"), key), ok);
        const QByteArray after = bytes(m.getDataFilePath());
        // Whether or not the save succeeds, the file stays XML.
        QVERIFY(after.startsWith("<?xml"));
        if (ok)
            QCOMPARE(*m.loadDict(), (QVariantMap{{"A", rec("a")}, {key, rec("k")}}));
        else
            QCOMPARE(after, before);
    }

    // A binary file from another writer whose record A holds texts that XML cannot (a control character, a
    // NUL, a lone half of a surrogate pair): removing or adding another record works all the same, and A
    // stays as it was. Once no such text is left, the file is XML again.
    void recordXmlCannotHoldNeverBlocksAnother_data()
    {
        // The operation is a verb and an argument split on one space; "delByRowNo 1" removes B,
        // the second key in sorted order. "binary" tells whether the file afterwards starts with
        // the binary plist header; it stays binary as long as A is kept.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("binary"); // the file afterwards
        QTest::newRow("delKey of the other") << "delKey B" << true << QStringList{"A"} << true;
        QTest::newRow("delByRowNo of the other") << "delByRowNo 1" << true << QStringList{"A"} << true;
        QTest::newRow("saveData of a new record") << "saveData C" << true << QStringList{"A", "B", "C"} << true;
        QTest::newRow("delKey of the record itself") << "delKey A" << true << QStringList{"B"} << false;
        // What is stored anew must still fit XML.
        QTest::newRow("saveData of a record XML cannot hold")
            << "saveData bell" << false << QStringList{"A", "B"} << true;
        QTest::newRow("saveData under a key XML cannot hold")
            << "saveData K\a2" << false << QStringList{"A", "B"} << true;
    }
    void recordXmlCannotHoldNeverBlocksAnother()
    {
        QFETCH(QString, operation);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        QFETCH(bool, binary);
        // The values A must read back as: a bell, a NUL between two characters, a key ending in a
        // unit separator whose value ends in a lone high surrogate, and a negative integer.
        const QVariantMap a{{"bell", QStringLiteral("bell\x07")},
                            {"nul", QStringLiteral("王") + QChar(0) + QStringLiteral("力")},
                            {QStringLiteral("half\x1f"), QStringLiteral("x") + QChar(0xD842)},
                            {"n", qint64(-5)}};
        // Each builder call returns an int that later dict() calls use to refer to that object;
        // bytes() produces the file's contents.
        BinaryPlist b;
        const int recordA = b.dict({{b.ascii("bell"), b.ascii("bell\x07")},
                                    {b.ascii("nul"), b.utf16(a.value("nul").toString())},
                                    {b.ascii("half\x1f"), b.utf16(a.value("half\x1f").toString())},
                                    {b.ascii("n"), b.integer(-5)}});
        const int recordB = b.dict({{b.ascii("name"), b.ascii("b")}, {b.ascii("n"), b.integer(1)}});
        const QByteArray file = b.bytes(b.dict({{b.ascii("A"), recordA}, {b.ascii("B"), recordB}}));
        DictManager m(QueueFiles::ShoppingOrder);
        {
            QFile f(m.getDataFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        }
        // Before any write, the binary record A reads back unchanged.
        QCOMPARE(m.loadDict()->value("A").toMap(), a);

        // In "saveData K\a2" the argument is a key holding a bell, so that row reaches the last
        // branch and saves under a key XML cannot hold. The "saveData bell" row instead saves a
        // record whose text is a bell under key C.
        const QStringList op = operation.split(u' ');
        if (op.at(0) == "delKey")
            QCOMPARE(m.delKey(op.at(1)), ok);
        else if (op.at(0) == "delByRowNo")
            QCOMPARE(m.delByRowNo(op.at(1).toULongLong()), ok);
        else if (op.at(1) == "bell")
            QCOMPARE(m.saveData({{"name", QStringLiteral("\x07")}}, "C"), ok);
        else
            QCOMPARE(m.saveData(rec("c"), op.at(1)), ok);

        // The file must still load after both successes and failures; no operation may leave it
        // unreadable.
        const std::optional<QVariantMap> after = m.loadDict();
        QVERIFY(after.has_value());
        QCOMPARE(after->keys(), left);
        if (left.contains("A"))
            QCOMPARE(after->value("A").toMap(), a);
        if (left.contains("B"))
            QCOMPARE(after->value("B").toMap(), rec("b"));
        // "bplist00" is the header every binary plist file starts with.
        QCOMPARE(bytes(m.getDataFilePath()).startsWith("bplist00"), binary);
        // A refused save leaves the binary file's exact bytes.
        if (!ok)
            QCOMPARE(bytes(m.getDataFilePath()), file);
    }

    // Removing one record rewrites the file; the dates of another come back as they were, from year 1 to
    // 9999, and the file holds them as standard readers write them.
    void removingOneRecordKeepsTheDatesOfAnother()
    {
        // The instants span year 1 to year 9999, all written in UTC with a trailing Z.
        const QStringList texts{"0001-01-01T00:00:00Z", "1920-05-01T08:30:00Z", "2100-01-01T00:00:00Z",
                                "9999-12-31T23:59:59Z"};
        QByteArray dates;
        for (const QString &t : texts)
            dates += "<date>" + t.toLatin1() + "</date>";
        const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                "<plist version=\"1.0\"><dict>"
                                "<key>A</key><dict><key>at</key><date>1920-05-01T08:30:00Z</date>"
                                "<key>dates</key><array>" +
                                dates +
                                "</array></dict>"
                                "<key>B</key><dict><key>name</key><string>b</string></dict>"
                                "</dict></plist>\n";
        QVariantList expected;
        for (const QString &t : texts)
            expected.append(QDateTime::fromString(t, Qt::ISODate));
        // A's expected value: its single date plus the list of all four dates.
        const QVariantMap a{{"at", QDateTime(QDate(1920, 5, 1), QTime(8, 30), Qt::UTC)}, {"dates", expected}};

        DictManager m(QueueFiles::ShoppingOrder);
        {
            QFile f(m.getDataFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        }
        QCOMPARE(m.loadDict()->value("A").toMap(), a);
        QVERIFY(m.delKey("B"));
        // Only A is left, and it reads back with the same dates.
        QCOMPARE(m.loadDict(), std::optional<QVariantMap>(QVariantMap{{"A", a}}));
        const QByteArray written = bytes(m.getDataFilePath());
        // Each date must appear in the rewritten file in exactly the ISO text it was read from;
        // QVERIFY2 prints the whole file on failure.
        for (const QString &t : texts)
            QVERIFY2(written.contains("<date>" + t.toLatin1() + "</date>"), written.constData());
    }

    // Removing the folder between saves makes the next save recreate it. Only the second record is
    // left, because the first was deleted along with the folder.
    void missingFoldersAreCreatedWithParents()
    {
        DictManager m(QueueFiles::SupplyRecycle);
        QVERIFY(m.saveData(rec("1"), "S1"));
        QVERIFY(QDir(AppPaths::documentsDir() + "/OfflineData").removeRecursively());
        QVERIFY(m.saveData(rec("2"), "S2"));
        QCOMPARE(m.loadArray().size(), 1);

        DictManager nested(QueueFiles::Feedback);
        // A folder path with two levels is created together with its parent.
        nested.setFolder("Outer/Inner");
        QVERIFY(nested.saveData(rec("3"), "F"));
        QVERIFY(QFile::exists(AppPaths::documentsDir() + "/Outer/Inner/Feedback.plist"));
    }

    // A missing file loads as an empty dictionary, unlike an unreadable one, which loads as
    // nullopt. Deleting a key that is not there succeeds and changes nothing.
    void delKeyAndMissingFile()
    {
        DictManager m(QueueFiles::UpgradeInvoice);
        QCOMPARE(m.loadDict(), std::optional<QVariantMap>(QVariantMap()));
        QVERIFY(m.loadArray().isEmpty());
        QVERIFY(m.saveData(rec("a"), "O1"));
        QVERIFY(m.saveData(rec("b"), "O2"));
        QVERIFY(m.delKey("nope"));
        QCOMPARE(keysOf(m.loadArray()), QStringList({"O1", "O2"}));
        QVERIFY(m.delKey("O1"));
        QCOMPARE(keysOf(m.loadArray()), QStringList({"O2"}));
    }

    void delByRowNo_data()
    {
        // Row numbers follow the sorted key order "10", "9", "a": 0 removes "10" and 2 removes
        // "a". One past the end and the largest quint64 both fail and leave the file unchanged
        // byte for byte.
        QTest::addColumn<quint64>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << quint64(0) << true << QStringList({"9", "a"});
        QTest::newRow("last") << quint64(2) << true << QStringList({"10", "9"});
        QTest::newRow("one past") << quint64(3) << false << QStringList({"10", "9", "a"});
        QTest::newRow("huge") << std::numeric_limits<quint64>::max() << false << QStringList({"10", "9", "a"});
    }
    void delByRowNo()
    {
        QFETCH(quint64, row);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        DictManager m(QueueFiles::ServiceEventRecords);
        for (const QString &k : QStringList{"a", "9", "10"})
            QVERIFY(m.saveData(rec(k), k));
        const QByteArray before = bytes(m.getDataFilePath());
        QCOMPARE(m.delByRowNo(row), ok);
        QCOMPARE(keysOf(m.loadArray()), left);
        if (!ok)
            QCOMPARE(bytes(m.getDataFilePath()), before);
    }

    // A DictManager made with no queue file throws StoreException from load, save and path alike,
    // and setFolder alone creates nothing on disk.
    void noFileGiven()
    {
        DictManager m;
        m.setFolder("X");
        try {
            m.loadArray();
            QFAIL("no exception");
        } catch (const StoreException &e) {
            QCOMPARE(e.name(), QString("No file given."));
            QCOMPARE(e.reason(), QString("You must define a file first"));
        }
        QVERIFY_THROWS_EXCEPTION(StoreException, m.saveData(rec("a"), "k"));
        QVERIFY_THROWS_EXCEPTION(StoreException, m.getDataFilePath());
        QVERIFY(!QFileInfo::exists(AppPaths::documentsDir() + "/X"));
    }

    // Only top-level entries are replaced: a JSON null or an invalid value becomes an empty
    // string, a null inside a nested map stays as it is, and a null QString keeps its QString
    // type.
    void nullsReplacedAtTopLevelOnly()
    {
        const QVariant null = QVariant::fromValue(nullptr);
        const QVariantMap in{{"a", null}, {"b", QVariant()}, {"c", "keep"},
                             {"d", QVariantMap{{"inner", null}}}, {"e", QString()}};
        const QVariantMap out = DictManager::dictionaryByReplacingNullsWithStrings(in);
        QCOMPARE(out.value("a"), QVariant(QString("")));
        QCOMPARE(out.value("b"), QVariant(QString("")));
        QCOMPARE(out.value("c"), QVariant(QString("keep")));
        QVERIFY(out.value("d").toMap().value("inner").isNull());
        QCOMPARE(out.value("e").typeId(), QMetaType::QString);
    }
};

QTEST_GUILESS_MAIN(TestDictManager)
#include "tst_dictmanager.moc"
