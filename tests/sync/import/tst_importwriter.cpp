/*
 * Tests the ImportWriter statements on the fixture's shared connection against a scratch table t
 * with columns a, b and f. init sets the fixture up and must be able to create t, so each test
 * starts without it, and cleanup tears the fixture down. The cases cover text binding with NULL
 * for a null QString, multi-statement execution when no values are given, inlining of values by
 * where(), insertRowsNotStored's key filter, and deletes over code lists longer than one
 * statement.
 */
#include "tests/sync/import/ImportFixture.h"
#include "sync/import/ImportWriter.h"

// The imports' statements on the shared connection: values bound as text, rows kept out when their
// keys are stored, and deletes over long code lists.
class TestImportWriter : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;
    PersistenceLayer &layer() { return PersistenceLayer::shared(); }

    // Every row in insertion order, each column read as a string.
    QList<QStringList> all(const QString &columns)
    {
        return layer().selectBound(QStringLiteral("select %1 from t order by rowid").arg(columns), {});
    }

private Q_SLOTS:
    void init()
    {
        m_fx.setUp();
        // Column f serves as a marker that lets later queries pick out particular rows.
        QVERIFY(layer().executeSql("create table t (a text, b text, f text)"));
    }
    void cleanup() { m_fx.tearDown(); }

    void valuesAreBoundAsText()
    {
        const QString hostile = QStringLiteral("x'); drop table t; --");
        // A null QString binds as SQL NULL, so the check "b is null" reads "1" for this row. The
        // hostile text is stored verbatim, and the later read of t proves the table survived.
        QVERIFY(ImportWriter::exec("insert into t (a, b) values (?, ?)", {hostile, QString()}));
        // The "?" inside the values is stored literally, not taken as a placeholder. The return
        // value is the number of rows inserted.
        QCOMPARE(ImportWriter::insertRows("t", {"a", "b"}, {{"O'Neil", "?"}, {"", "中文"}}), 2);
        const QByteArray utf8 = QStringLiteral("王伟").toUtf8();
        // A null QByteArrayView binds as NULL, as a null QString does.
        QCOMPARE(ImportWriter::insertUtf8Rows("t", {"a", "b"}, {QByteArrayView(utf8), QByteArrayView()}), 1);
        QCOMPARE(all("a, b is null"), (QList<QStringList>{{hostile, "1"}, {"O'Neil", "0"}, {"", "0"}, {"王伟", "1"}}));
        // Without values the text may hold several statements.
        QVERIFY(ImportWriter::exec("delete from t where a=''; delete from t where a='O''Neil'"));
        // The delete removes the rows with a = "" and a = "O'Neil", leaving the hostile row and
        // the UTF-8 row.
        QCOMPARE(all("count(*)"), (QList<QStringList>{{"2"}}));
        // where() inlines each value as an SQL literal, doubling quotes, and writes a null QString
        // as NULL.
        QCOMPARE(ImportWriter::where("where a=? and b=?", {"it's", QString()}), "where a='it''s' and b=NULL");
    }

    // Stored keys compare as SQL's IS: NULL only matches NULL, texts exactly, and rows stored earlier in
    // the same transaction or earlier in the same call count.
    void rowsWithStoredKeysAreKeptOut()
    {
        QVERIFY(ImportWriter::exec("insert into t (a, b, f) values (?, ?, ?)", {QString(), "1", "null key"}));
        QVERIFY(ImportWriter::exec("insert into t (a, b, f) values (?, ?, ?)", {"", "1", "empty key"}));
        QVERIFY(ImportWriter::exec("insert into t (a, b, f) values (?, ?, ?)", {"O'Neil", "1", "stored"}));
        {
            // The "late" row is inserted inside an uncommitted transaction, yet it must still keep
            // out a matching row.
            StoreTransaction tx;
            QVERIFY(ImportWriter::exec("insert into t (a, b, f) values (?, ?, ?)", {"late", "1", "in transaction"}));
            // Key columns 0 and 1 are a and b. Of the nine rows, four are new: ("", 2), ("o'neil",
            // 1) because comparison is case-sensitive, the first "twice", and (NULL, 2). The
            // second "twice" is kept out by the first one.
            const int stored = ImportWriter::insertRowsNotStored("t", {"a", "b", "f"}, {0, 1},
                                                                 {{QString(), "1", "x"}, // stored NULL
                                                                  {"", "1", "x"},        // stored ""
                                                                  {"", "2", "new"},      // other second key
                                                                  {"O'Neil", "1", "x"},  // stored
                                                                  {"o'neil", "1", "new"},
                                                                  {"late", "1", "x"}, // stored in this transaction
                                                                  {"twice", "1", "new"},
                                                                  {"twice", "1", "x"}, // earlier in this call
                                                                  {QString(), "2", "new"}});
            QCOMPARE(stored, 4);
            tx.commit();
        }
        // The NULL key of the last new row reads back from selectBound as "", the same as the
        // first row.
        QCOMPARE(layer().selectBound("select a, b from t where f='new' order by rowid", {}),
                 (QList<QStringList>{{"", "2"}, {"o'neil", "1"}, {"twice", "1"}, {"", "2"}}));
        // Four rows were stored before the transaction and four were added, giving 8.
        QCOMPARE(all("count(*)"), (QList<QStringList>{{"8"}}));
    }

    void deleteOverLongCodeLists()
    {
        QList<QStringList> rows;
        QStringList codes;
        // 70 codes, each with an F1 row and an F2 row, for 140 rows in all.
        for (int i = 0; i < 70; ++i) {
            codes << QStringLiteral("c%1").arg(i);
            rows << QStringList{codes.last(), "b", "F1"} << QStringList{codes.last(), "b", "F2"};
        }
        QCOMPARE(ImportWriter::insertRows("t", {"a", "b", "f"}, rows), 140);
        // Deletes codes c0 to c66 among the F1 rows only, leaving c67, c68 and c69.
        ImportWriter::deleteWhereIn("t", "where f=?", {"F1"}, "a", codes.mid(0, 67)); // a full list and a short one
        QCOMPARE(layer().selectBound("select a from t where f='F1' order by rowid", {}),
                 (QList<QStringList>{{"c67"}, {"c68"}, {"c69"}}));
        // The extra bound condition limits the delete, so all 70 F2 rows remain.
        QCOMPARE(layer().selectBound("select count(*) from t where f='F2'", {}), (QList<QStringList>{{"70"}}));
        // The quote inside "x'y" matches no row and breaks nothing. Only c1 goes, leaving 69.
        ImportWriter::deleteWhereIn("t", "where f=?", {"F2"}, "a", {"c1", "x'y"});
        QCOMPARE(layer().selectBound("select count(*) from t where f='F2'", {}), (QList<QStringList>{{"69"}}));
    }
};

QTEST_GUILESS_MAIN(TestImportWriter)
#include "tst_importwriter.moc"
