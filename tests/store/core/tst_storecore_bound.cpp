#include "platform/AppPaths.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteManager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

struct BoundRow {
    Q_GADGET
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
public:
    QString tailNumber;
};

// Bound statements on the shared connection: values as text, rows, UTF-8 in place, the caller's
// transaction, and statements kept across schema changes.
class TestStoreCoreBound : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    PersistenceLayer &layer() { return PersistenceLayer::shared(); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::setHome(m_dir->path());
        layer().setDatabaseFile(EntityObject::DataBasePath());
        QVERIFY(layer().openDatabase());
    }
    void cleanup() { layer().close(); }

    // Values bound to placeholders land as text exactly as given; none can change the statement.
    void boundValuesAreStoredAsGiven_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("type");
        QTest::newRow("hostile") << QStringLiteral("x'); drop table t; --") << "text";
        QTest::newRow("apostrophes") << QStringLiteral("O'Neil's") << "text";
        QTest::newRow("placeholder mark") << QStringLiteral("?") << "text";
        QTest::newRow("chinese") << QStringLiteral("需要轮椅") << "text";
        QTest::newRow("blank") << QStringLiteral(" ") << "text";
        QTest::newRow("digits stay text") << QStringLiteral("007") << "text";
        QTest::newRow("empty") << QStringLiteral("") << "text";
        QTest::newRow("null") << QString() << "null";
    }
    void boundValuesAreStoredAsGiven()
    {
        QFETCH(QString, value);
        QFETCH(QString, type);
        QVERIFY(layer().executeSql("create table t (a text, b text, c text)"));
        QVERIFY(layer().executeBound("insert into t (a, b) values (?, ?)", {value, "k"}));
        QVERIFY(layer().executeBound("insert into t (a, b, c) values (?, ?, ?)", {value, "k2"})); // c left NULL
        QCOMPARE(layer().selectBound("select a, typeof(a), c is null from t where b=?", {"k"}),
                 (QList<QStringList>{{value.isNull() ? QStringLiteral("") : value, type, "1"}}));
        QCOMPARE(layer().selectBound("select count(*) from t where a is ?", {value}), (QList<QStringList>{{"2"}}));
        QCOMPARE(SqliteManager().Select("sqlite_master", {"count(*)"}, "where name='t'").value(0).value("count(*)"),
                 "1");
    }

    void boundRowsRunInTheCallersTransaction()
    {
        QVERIFY(layer().executeSql("create table t (a text unique, b text)"));
        const QString insert = QStringLiteral("insert into t (a, b) values (?, ?)");
        {
            StoreTransaction tx;
            // The duplicate fails alone; the rows around it are stored.
            QCOMPARE(layer().executeBoundRows(insert, {{"1", "x"}, {"2", "y"}, {"1", "dup"}, {"3", QString()}}), 3);
            // The caller's own connection sees the rows before COMMIT, another connection does not.
            QCOMPARE(layer().selectBound("select a, b from t where a>=? order by a", {"2"}),
                     (QList<QStringList>{{"2", "y"}, {"3", ""}}));
            QCOMPARE(SqliteManager().Select("t", {"count(*)"}, "").value(0).value("count(*)"), "0");
            QVERIFY(tx.commit());
        }
        QCOMPARE(SqliteManager().Select("t", {"count(*)"}, "").value(0).value("count(*)"), "3");
        QVERIFY(!layer().executeBound(insert, {"2", "again"}));
        QVERIFY(layer().executeBound(insert, {"4", "after a failure"}));
        QCOMPARE(layer().executeBoundRows(insert, {}), 0);
        QCOMPARE(layer().selectBound("select a from t where b=?", {"nothing"}), QList<QStringList>());
        QCOMPARE(layer().selectBound("select a from missing where b=?", {"x"}), QList<QStringList>());
    }

    void boundUtf8RowsAreReadInPlace()
    {
        QVERIFY(layer().executeSql("create table t (a text, b text)"));
        const QByteArray text = QStringLiteral("中文'); --").toUtf8();
        const QString insert = QStringLiteral("insert into t (a, b) values (?, ?)");
        QCOMPARE(layer().executeBoundUtf8(insert, {QByteArrayView(text), QByteArrayView("1"), QByteArrayView(),
                                                   QByteArrayView(""), QByteArrayView("", 0), QByteArrayView("3")}),
                 3);
        QCOMPARE(
            layer().selectBound("select a, b, typeof(a) from t order by rowid", {}),
            (QList<QStringList>{{QStringLiteral("中文'); --"), "1", "text"}, {"", "", "null"}, {"", "3", "text"}}));
        // Values that do not fill whole rows store nothing.
        QCOMPARE(layer().executeBoundUtf8(insert, {QByteArrayView("a"), QByteArrayView("b"), QByteArrayView("c")}), 0);
        QCOMPARE(layer().selectBound("select count(*) from t", {}), (QList<QStringList>{{"3"}}));
    }

    // Rows handed over one at a time: a text at the same bytes as the one its placeholder holds stays
    // bound; anything else (other bytes, a shorter view of the same ones, NULL after text) is bound again,
    // also after a row that failed.
    void rowWriterBindsWhatChanged()
    {
        QVERIFY(layer().executeSql("create table t (a text, b text not null)"));
        const QByteArray ab("ab");
        const QByteArray same("ab");
        const QList<QList<QByteArrayView>> rows = {
            {QByteArrayView(ab), QByteArrayView(ab)},
            {QByteArrayView(ab), QByteArrayView(ab).first(1)},
            {QByteArrayView(), QByteArrayView(same)},
            {QByteArrayView(ab), QByteArrayView()}, // b may not be NULL: not written
            {QByteArrayView(), QByteArrayView(same)},
        };
        {
            PersistenceLayer::RowWriter writer(layer(), QStringLiteral("insert into t (a, b) values (?, ?)"));
            QCOMPARE(writer.width(), 2);
            for (const QList<QByteArrayView> &row : rows)
                writer.write(row.constData());
            QCOMPARE(writer.written(), 4);
        }
        QCOMPARE(layer().selectBound("select a, b, typeof(a) from t order by rowid", {}),
                 (QList<QStringList>{{"ab", "ab", "text"}, {"ab", "a", "text"}, {"", "ab", "null"}, {"", "ab", "null"}}));
        PersistenceLayer::RowWriter broken(layer(), QStringLiteral("insert into missing (a) values (?)"));
        QCOMPARE(broken.width(), 0);
        QVERIFY(!broken.write(rows.first().constData()));
    }

    void boundStatementsFollowSchemaChanges()
    {
        QVERIFY(layer().executeSql("create table t (a text, b text)"));
        const QString insert = QStringLiteral("insert into t (a) values (?)");
        QVERIFY(layer().executeBound(insert, {"1"}));
        // The table made again with other columns: the kept statement is prepared again.
        QVERIFY(layer().executeSql("drop table t; create table t (z text, a text)"));
        QVERIFY(layer().executeBound(insert, {"2"}));
        QCOMPARE(layer().selectBound("select a, z is null from t", {}), (QList<QStringList>{{"2", "1"}}));
        // Changed through another connection, too.
        QVERIFY(SqliteManager().ExecuteSql("drop table t"));
        QVERIFY(!layer().executeBound(insert, {"3"}));
        QVERIFY(SqliteManager().ExecuteSql("create table t (a text)"));
        QVERIFY(layer().executeBound(insert, {"4"}));
        QCOMPARE(layer().selectBound("select a from t", {}), (QList<QStringList>{{"4"}}));

        // A bound drop forgets the table's known columns: the next save makes it again.
        QVERIFY(layer().save(BoundRow{"x"}));
        QVERIFY(layer().executeBound("drop table bound_row", {}));
        QVERIFY(layer().save(BoundRow{"y"}));
        QCOMPARE(layer().selectBound("select tail_number from bound_row", {}), (QList<QStringList>{{"y"}}));

        QVERIFY(!layer().executeBound("insert into t (a) values (?); delete from t", {"5"})); // one statement only
        QVERIFY(!layer().executeBound("not sql at all ?", {"5"}));
        QCOMPARE(layer().selectBound("select count(*) from t", {}), (QList<QStringList>{{"1"}}));
        layer().close(); // with statements kept: closes and opens again
        QCOMPARE(layer().selectBound("select a from t", {}), (QList<QStringList>{{"4"}}));
    }
};

QTEST_GUILESS_MAIN(TestStoreCoreBound)
#include "tst_storecore_bound.moc"
