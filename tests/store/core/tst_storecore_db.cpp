/*
 * Tests the SQLite store core: per-instance `SqliteManager` connections, the shared
 * `PersistenceLayer` singleton, `EntityObject` queries that fill records by mapping or by column
 * list, and the store's change count and events. Every test runs against a fresh temporary home.
 * `init` points the shared layer at the store file there and opens it, and `cleanup` closes it, so
 * no file or connection carries over between tests. Write-side gadgets are saved through
 * `layer().save`, which creates or widens a table named after the type. Read-side `EntityObject`
 * subclasses then query that same `sample_row` table. Most checks read back through a separate
 * `SqliteManager`, so they see only what reached the file.
 */
#include "platform/AppPaths.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"
#include "store/core/StoreEvents.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <deque>
#include <memory>

// Write side of a test kind, and the same class after it gained a property.
namespace v1
{
// Narrower write side: saving it first makes `sample_row` with fewer columns, so a later save of
// the v2 type has to add the rest.
struct SampleRow {
    Q_GADGET
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString code3 MEMBER code3)
public:
    QString tailNumber;
    QString code3;
};
} // namespace v1
namespace v2
{
// Full write side of `sample_row`; a default instance saves NULL for its null texts and invalid
// date, and 0 for `isVip`.
struct SampleRow {
    Q_GADGET
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString code3 MEMBER code3)
    Q_PROPERTY(QString deptGate MEMBER deptGate)
    Q_PROPERTY(QDateTime createDateTime MEMBER createDateTime)
    Q_PROPERTY(bool isVip MEMBER isVip)
public:
    QString tailNumber;
    QString code3;
    QString deptGate;
    QDateTime createDateTime;
    bool isVip = false;
};
} // namespace v2

// Read side, mapping-driven.
class _SampleRow : public EntityObject
{
    // The mapping-driven reader: `Query` fills each mapped property from the row, so the defaults
    // below show whether a NULL column really overwrote them.
    Q_GADGET
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString code3 MEMBER code3)
    Q_PROPERTY(QString deptGate MEMBER deptGate)
    Q_PROPERTY(bool isVip MEMBER isVip)
public:
    // Set to `unset` so a NULL `tail_number` must come back as "" and not keep this value.
    QString tailNumber = QStringLiteral("unset");
    QString code3; // starts null: must still come back ""
    QString deptGate;
    // Starts true; the default saved row reads back false, which proves `is_vip` 0 was written
    // into the record.
    bool isVip = true;

    // Names the table the v2 write side creates, so all three readers see the same rows.
    static QString TableName() { return QStringLiteral("sample_row"); }
    // The tests rely on the mapping pairing property names with the snake_case columns the save
    // made, such as `tail_number`, since `where tail_number=` clauses select by them.
    static QMap<QString, QString> Mapping() { return mappingOf(staticMetaObject); }
    static QStringList Columns() { return mappedColumns(staticMetaObject); }
    // The condition goes straight after the select; an empty one returns every row.
    static QList<_SampleRow> Query(const QString &where = {}) { return queryByMapping<_SampleRow>(where); }
};

// Read side, literal list (column order differs from the table's).
class _SampleList : public EntityObject
{
    // The list-driven reader: the i-th column of `Columns()` fills the i-th own property, whatever
    // their names.
    Q_GADGET
    Q_PROPERTY(QString gate MEMBER gate)
    Q_PROPERTY(QString tail MEMBER tail)
    Q_PROPERTY(QString pk MEMBER pk)
    Q_PROPERTY(QDateTime created MEMBER created)
public:
    QString gate;
    QString tail;
    QString pk;
    QDateTime created;

    static QString TableName() { return QStringLiteral("sample_row"); }
    // Order differs from the table's, so `dept_gate` fills `gate`, `tail_number` fills `tail`,
    // `pk` fills `pk` (as text, "1" for the first row) and `create_date_time` fills `created`.
    static QStringList Columns() { return {"dept_gate", "tail_number", "pk", "create_date_time"}; }
    static QList<_SampleList> Query(const QString &where = {}) { return queryByList<_SampleList>(where); }
};

// Read side, mapping-driven, selecting only some of the columns it maps.
class _SamplePart : public EntityObject
{
    // A mapping-driven reader whose selected columns cover only `tailNumber`; the rest of its
    // mapping must still be reset to "" and false.
    Q_GADGET
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString deptGate MEMBER deptGate)
    Q_PROPERTY(bool isVip MEMBER isVip)
public:
    QString tailNumber;
    // Starts as `unset`; `dept_gate` is not selected, yet the query must leave it "" and not null.
    QString deptGate = QStringLiteral("unset");
    bool isVip = true;

    static QString TableName() { return QStringLiteral("sample_row"); }
    static QMap<QString, QString> Mapping() { return mappingOf(staticMetaObject); }
    // `tail_number` listed twice; the record takes it once and the query still succeeds.
    static QStringList Columns() { return {"tail_number", "tail_number"}; }
    static QList<_SamplePart> Query(const QString &where = {}) { return queryByMapping<_SamplePart>(where); }
};

// Every own property of two lists of records alike, null texts apart from empty ones.
template <class T> static bool sameRecords(const QList<T> &a, const QList<T> &b)
{
    // Lists of different length never match, so no property is read.
    if (a.size() != b.size())
        return false;
    const QMetaObject &mo = T::staticMetaObject;
    for (qsizetype r = 0; r < a.size(); ++r) {
        // `propertyOffset` skips inherited properties, so only those declared by `T` itself are
        // compared.
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
            const QVariant x = mo.property(i).readOnGadget(&a.at(r));
            const QVariant y = mo.property(i).readOnGadget(&b.at(r));
            // Comparing `QVariant`s alone treats a null `QString` and an empty one as equal, so
            // texts are also checked for nullness.
            if (x != y || (x.typeId() == QMetaType::QString && x.toString().isNull() != y.toString().isNull())) {
                // Names the record index and property of the first mismatch, since the boolean
                // result alone hides it.
                qWarning() << "record" << r << mo.property(i).name() << x << y;
                return false;
            }
        }
    }
    return true;
}

class TestStoreCoreDb : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The layer is a process-wide singleton, so its connection and file choice persist across
    // tests unless `init` and `cleanup` reset them.
    PersistenceLayer &layer() { return PersistenceLayer::shared(); }

    // Builds a v2 row with `code3` fixed to "c"; an omitted gate stays a null `QString`, which is
    // saved as NULL, and the date stays invalid.
    static v2::SampleRow row(const QString &tail, const QString &gate = QString())
    {
        v2::SampleRow r;
        r.tailNumber = tail;
        r.code3 = QStringLiteral("c");
        r.deptGate = gate;
        return r;
    }
    // Reads the keys through a separate manager and connection, ordered by `pk`, so they show what
    // is in the file.
    static QStringList keys()
    {
        QStringList out;
        for (const SqlRow &r : SqliteManager().Select("sample_row", {"pk"}, "order by pk"))
            out << r.value("pk");
        return out;
    }

private Q_SLOTS:
    // Runs before every test: the new temporary directory means each test starts without a store
    // file.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The home must be set before `DataBasePath()` is asked, since the store path is taken
        // from it.
        AppPaths::setHome(m_dir->path());
        layer().setDatabaseFile(EntityObject::DataBasePath());
        QVERIFY(layer().openDatabase());
    }
    // Closes the shared connection so the file is not held open when the next `init` replaces the
    // directory.
    void cleanup() { layer().close(); }

    void storeFileSettings()
    {
        // The first save creates the store file the checks below inspect.
        QVERIFY(layer().save(row("B-1")));
        QVERIFY(EntityObject::DataBasePath().endsWith("/Library/Vako.Cache"));
        QVERIFY(QFile::exists(EntityObject::DataBasePath()));
        // Masks the group- and other-read bits; an empty result means only the owner may read the
        // file.
        QCOMPARE(QFile::permissions(EntityObject::DataBasePath()) & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
        SqliteManager db;
        // SQLite's `auto_vacuum` value 1 is full mode; reading it through a separate manager shows
        // the setting is stored in the file.
        QCOMPARE(db.Select("pragma_auto_vacuum", {"auto_vacuum"}, "").value(0).value("auto_vacuum"), "1");
        QCOMPARE(db.Select("pragma_encoding", {"encoding"}, "").value(0).value("encoding"), "UTF-8");
    }

    void selectKeysByExpressionAndReadsNullAsEmpty()
    {
        SqliteManager db;
        // A new manager has no path and no connection until its first operation, which then opens
        // the store file.
        QCOMPARE(db.dbPath(), QString());
        QVERIFY(db.CreateTable("t", {"a", "b"}));
        QCOMPARE(db.dbPath(), EntityObject::DataBasePath());
        QVERIFY(db.ExecuteSql("insert into t (a) values ('x')"));
        QVERIFY(db.Insert("t", {{"a", "y"}, {"b", "中文"}}));
        // `count(*) over ()` gives every row the total row count, and the expression text itself
        // becomes the key in each `SqlRow`.
        const SqlRows rows = db.Select("t", {"a", "b", "count(*) over ()"}, "order by a");
        QCOMPARE(rows.size(), 2);
        // Row `x` was inserted without `b`; the NULL reads as an empty, non-null text.
        QCOMPARE(rows.at(0).value("b"), QStringLiteral(""));
        QVERIFY(!rows.at(0).value("b").isNull());
        QCOMPARE(rows.at(1).value("b"), QStringLiteral("中文"));
        QCOMPARE(db.Select("t", {"count(*)"}, "").value(0).value("count(*)"), "2");
        QCOMPARE(db.Select("t", {"a"}, "where a='nothing'").size(), 0);
        QVERIFY(db.Update("t", "where a='x'", {{"b", "z"}}));
        QCOMPARE(db.Select("t", {"b"}, "where a='x'").value(0).value("b"), "z");
        QVERIFY(db.Delete("t", "where a='x'"));
        QCOMPARE(db.Select("t", {"a"}, "").size(), 1);
        // Failures answer results, never partial work.
        QVERIFY(!db.ExecuteSql("select a from t")); // yields a row: not a completed statement
        // A missing table fails the statement, and `Select` on it answers an empty list with
        // `lastError` set, not a partial result.
        QVERIFY(!db.ExecuteSql("insert into missing (a) values ('1')"));
        QCOMPARE(db.Select("missing", {"a"}, ""), SqlRows());
        QVERIFY(!db.lastError().isEmpty());
    }

    // Rows by position: each handed as read, in the order of the columns asked for, NULL as "".
    static QList<SqlTextRow> rowsInOrder(SqliteManager &db, const QString &table, const QStringList &columns,
                                         const QString &condition, bool *complete = nullptr)
    {
        // Rows are appended as they are handed over, even when the read later fails; only
        // `complete` tells the caller whether to trust them.
        QList<SqlTextRow> rows;
        const bool ok = db.selectEach(table, columns, condition, [&rows](const SqlTextRow &row) { rows.append(row); });
        if (complete)
            *complete = ok;
        return rows;
    }

    void selectEachHandsTheTextsOfSelect()
    {
        SqliteManager db;
        QVERIFY(db.CreateTable("t", {"a", "b", "c"}));
        QVERIFY(db.ExecuteSql("insert into t (a, c) values ('x', '')"));
        QVERIFY(db.Insert("t", {{"a", "y"}, {"b", "中文"}, {"c", "it's"}}));
        QVERIFY(db.Insert("t", {{"a", "z"}, {"b", "中文"}, {"c", "it's"}})); // texts repeated from the row before
        QVERIFY(db.ExecuteSql("insert into t (a, b, c) values ('zz', NULL, 'it''s'), ('zzz', '中文', 'it')"));
        // Asked out of table order and with expressions, so the texts must follow this order
        // rather than the table's.
        const QStringList columns{"c", "a", "b", "count(*) over ()", "b is null"};
        bool complete = false;
        const QList<SqlTextRow> texts = rowsInOrder(db, "t", columns, "order by a", &complete);
        QVERIFY(complete);
        // `selectEach` runs exactly the text `selectText` builds for the same arguments.
        QCOMPARE(db.lastSql(), SqliteManager::selectText("t", columns, "order by a"));
        // NULL `b` (rows x and zz) and stored "" both read as "", and only the `b is null` column
        // tells them apart: "1" versus "0".
        QCOMPARE(texts, (QList<SqlTextRow>{{"", "x", "", "5", "1"},
                                           {"it's", "y", "中文", "5", "0"},
                                           {"it's", "z", "中文", "5", "0"},
                                           {"it's", "zz", "", "5", "1"},
                                           {"it", "zzz", "中文", "5", "0"}}));
        for (const SqlTextRow &row : texts) {
            for (const QString &text : row)
                QVERIFY(!text.isNull()); // NULL and stored "" both read as ""
        }
        const SqlRows rows = db.Select("t", columns, "order by a");
        QCOMPARE(rows.size(), texts.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // `SqlRow` keys come back sorted, not in the asked order, which is why the loop below
            // matches by column text.
            QCOMPARE(rows.at(r).keys(), (QStringList{"a", "b", "b is null", "c", "count(*) over ()"}));
            for (qsizetype i = 0; i < columns.size(); ++i)
                QCOMPARE(rows.at(r).value(columns.at(i)), texts.at(r).at(i));
        }
        // No matching row is a complete read; a missing table is not, and it leaves `lastError`
        // set.
        QCOMPARE(rowsInOrder(db, "t", {"a"}, "where a='nothing'", &complete), QList<SqlTextRow>());
        QVERIFY(complete);
        QCOMPARE(rowsInOrder(db, "missing", {"a"}, "", &complete), QList<SqlTextRow>());
        QVERIFY(!complete);
        QVERIFY(!db.lastError().isEmpty());
        // An empty column list is refused before any connection is opened.
        SqliteManager idle;
        QCOMPARE(rowsInOrder(idle, "t", {}, "where 1", &complete), QList<SqlTextRow>());
        QVERIFY(!complete);
        QVERIFY(!idle.isOpen());
    }

    // Each row's columns as texts, NULL kept apart, through a shared read of either kind.
    static QList<QStringList> viewTexts(bool unsorted, const QStringList &columns, const QString &condition,
                                        bool *complete)
    {
        QList<QStringList> rows;
        // Reads each column twice: `setText` for the value and `utf8(i)` to tell NULL from stored
        // "", which both give an empty text.
        const auto onRow = [&rows](const SqlRowView &view) {
            QStringList texts;
            for (qsizetype i = 0; i < view.size(); ++i) {
                QString text;
                view.setText(i, text, nullptr);
                // Marks NULL as `<NULL>` so results from the two readers can be compared with NULL
                // kept apart.
                texts << (view.utf8(i).isNull() ? QStringLiteral("<NULL>") : text);
            }
            rows << texts;
        };
        // Both readers are static and open the store by path, not through a `SqliteManager`
        // instance.
        const QString path = EntityObject::DataBasePath();
        *complete = unsorted ? SqliteManager::selectUnsortedShared(path, "t", columns, condition, onRow)
                             : SqliteManager::selectViewsShared(path, "t", columns, condition, onRow);
        return rows;
    }

    // Rows handed over as SQLite makes them (their columns in parts when there are more than one SQL function
    // takes) are the rows of the plain read; a sorting condition, under which SQLite makes the rows ahead,
    // fails the read instead of handing out wrong ones.
    void unsortedReadHandsTheRowsOfThePlainRead()
    {
        SqliteManager db;
        QVERIFY(db.CreateTable("t", {"a", "b", "c"}));
        QVERIFY(db.ExecuteSql("insert into t (a, b, c) values ('y', '中文', 'it''s'), ('x', NULL, ''), "
                              "('z', '中文', 'it''s'), ('w', 'b', NULL)"));
        // Literals and expressions mixed with plain columns; each loop round adds three, so from 5
        // the list stops at 5 + 3·99 = 302 columns.
        QStringList columns{"a", "b", "c", "1", "length(b)"};
        for (int i = 0; columns.size() < 300; ++i)
            columns << QStringLiteral("a||'%1'").arg(i) << QStringLiteral("b") << QStringLiteral("c");
        // Slices of 3, 126, 127 and all 302 columns must give the same rows through both readers.
        for (const QStringList &cols : {columns.mid(0, 3), columns.mid(0, 126), columns.mid(0, 127), columns}) {
            bool plainComplete = false;
            bool unsortedComplete = false;
            // `a <> 'v'` keeps all four rows, with no sorting asked for.
            const QList<QStringList> plain = viewTexts(false, cols, "where a <> 'v'", &plainComplete);
            QCOMPARE(viewTexts(true, cols, "where a <> 'v'", &unsortedComplete), plain);
            QVERIFY(plainComplete && unsortedComplete);
            QCOMPARE(plain.size(), 4);
            // The second inserted row, `x`, has NULL `b` and empty `c`; the last, `w`, has NULL
            // `c`.
            QCOMPARE(plain.at(1).mid(0, 3), (QStringList{"x", "<NULL>", ""}));
            QCOMPARE(plain.last().mid(0, 3), (QStringList{"w", "b", "<NULL>"}));
        }
        bool complete = true;
        // `order by` makes SQLite sort first, so the unsorted reader fails the read; at most one
        // row may have been handed before that.
        QVERIFY(viewTexts(true, columns, "where a <> 'nothing' order by a", &complete).size() <= 1);
        QVERIFY(!complete);
        QVERIFY(viewTexts(true, columns.mid(0, 3), "where a = 'nothing'", &complete).isEmpty());
        QVERIFY(complete); // and the reader works again after the refused read
        QVERIFY(viewTexts(true, {"a"}, "", &complete).size() == 4 && complete);
        // An unknown column fails the read with `complete` false and no rows.
        QVERIFY(viewTexts(true, {"a"}, "where missing = 1", &complete).isEmpty());
        QVERIFY(!complete);
    }

    // A text is shared with the row before (or the one before that) only when it is that text: bytes a
    // lenient decoding would take for it (a leading byte order mark, which is dropped, an overlong form,
    // surrogates written out, a broken sequence) make a text of their own.
    void sharedTextsAreTheRowsOwn()
    {
        SqliteManager db;
        QVERIFY(db.CreateTable("t", {"k", "a"}));
        // Each entry is inserted as raw bytes, so the read side's decoding is what is tested,
        // including neighbours with equal bytes.
        const QList<QByteArray> stored{"\xEF\xBB\xBF\xEF\xBB\xBFx",
                                       "\xEF\xBB\xBFx",
                                       "a/",
                                       "a\xC0\xAF",
                                       "\xF0\x9F\x98\x80",
                                       "\xED\xA0\xBD\xED\xB8\x80",
                                       "\xEF\xBB\xBF\xEF\xBB\xBFx",
                                       "other",
                                       "\xEF\xBB\xBFx",
                                       "北京",
                                       "北京",
                                       "ab\xFF",
                                       "ab\xFF",
                                       "30987000001",
                                       "30987000002",
                                       "😀x",
                                       "😀x",
                                       "a\xEF\xBB\xBF\x62",
                                       "a\xEF\xBB\xBF\x62"};
        QStringList expected;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            // A hex blob cast to text stores the exact bytes, untouched by any decoding of the
            // statement text.
            QVERIFY(db.ExecuteSql(QStringLiteral("insert into t values (%1, cast(x'%2' as text))")
                                      .arg(i)
                                      .arg(QString::fromLatin1(stored.at(i).toHex()))));
            // The expected text is Qt's own UTF-8 decoding of the same bytes, and both ways of
            // reading must equal it entry by entry.
            expected << QString::fromUtf8(stored.at(i));
        }
        // One target refilled row by row, and one text per row sharing the two before it.
        QString target;
        QStringList refilled;
        std::deque<QString> perRow;
        const auto onRow = [&](const SqlRowView &row) {
            // `target` serves as its own previous text, so one string is refilled row by row and
            // must still hold each row's own text.
            row.setText(0, target, &target);
            refilled << target;
            const qsizetype n = qsizetype(perRow.size());
            // A deque keeps earlier elements at their addresses when one is added at the back, so
            // `previous` and `older` stay valid.
            QString *text = &perRow.emplace_back();
            const QString *previous = n > 0 ? &perRow[size_t(n - 1)] : nullptr;
            const QString *older = n > 1 ? &perRow[size_t(n - 2)] : nullptr;
            // One column: fills `text`, sharing data with the previous or older text only when the
            // bytes are the same.
            row.setTexts(&text, &previous, &older, 1);
        };
        QVERIFY(SqliteManager::selectViewsShared(EntityObject::DataBasePath(), "t", {"a"}, "order by k", onRow));
        QCOMPARE(refilled, expected);
        QCOMPARE(QStringList(perRow.begin(), perRow.end()), expected);
        // Entries 9 and 10 hold equal bytes, so the later text must share the earlier one's data
        // rather than copy it.
        QVERIFY(perRow[10].isSharedWith(perRow[9]));
    }

    // A statement that fails after some rows (here an overflow in the last row) is no answer at all.
    void selectCutShortAnswersNothing_data()
    {
        QTest::addColumn<bool>("byPosition");
        QTest::newRow("by name") << false;
        QTest::newRow("by position") << true;
    }
    void selectCutShortAnswersNothing()
    {
        QFETCH(bool, byPosition);
        SqliteManager db;
        QVERIFY(db.ExecuteSql("create table n (k integer, v integer)"));
        // `abs` of the smallest 64-bit integer overflows in SQLite, so only the third row fails.
        QVERIFY(db.ExecuteSql("insert into n values (1, -5), (2, -7), (3, -9223372036854775808)"));
        // `k < 3` leaves out the overflowing row, so this read completes with 5 and 7.
        QCOMPARE(rowsInOrder(db, "n", {"abs(v)"}, "where k < 3 order by k"), (QList<SqlTextRow>{{"5"}, {"7"}}));
        if (byPosition) {
            bool complete = true;
            // The first two rows are handed before the third fails, and then disowned.
            QCOMPARE(rowsInOrder(db, "n", {"k", "abs(v)"}, "order by rowid", &complete).size(), 2);
            QVERIFY(!complete);
        } else {
            // By name, the failure answers an empty list, not the first two rows.
            QCOMPARE(db.Select("n", {"k", "abs(v)"}, "order by rowid"), SqlRows());
        }
        // SQLite's error text for the failed `abs` is kept as the manager's last error.
        QVERIFY(db.lastError().contains("overflow"));
    }

    // Records through rows by position are none at all when the read is cut short.
    void queryCutShortAnswersNoRecords()
    {
        QVERIFY(layer().save(row("B-1")));
        QVERIFY(layer().save(row("B-2")));
        // With two ordinary rows both readers would see two records; the reads below differ only
        // in making row 2 overflow.
        QCOMPARE(_SampleRow::Query("order by pk").size(), 2);
        // The first record is filled before the second row fails.
        QCOMPARE(_SampleRow::Query("where abs(case when pk = 2 then -9223372036854775808 else pk end) > 0 order by pk")
                     .size(),
                 0);
        QCOMPARE(_SampleList::Query("where abs(case when pk = 2 then -9223372036854775808 else pk end) > 0 order by pk")
                     .size(),
                 0);
    }

    void nothingToDoNeverOpensTheFile()
    {
        SqliteManager db;
        // With nothing to select, set, insert or create, each call answers empty or false before
        // touching the file.
        QCOMPARE(db.Select("t", {}, "where 1"), SqlRows());
        QVERIFY(!db.Update("t", "where 1", {}));
        QVERIFY(!db.Insert("t", {}));
        QVERIFY(!db.CreateTable("t", {}));
        QVERIFY(!db.isOpen());
    }

    void unopenableFileAnswersEmpty()
    {
        SqliteManager db;
        // The folder does not exist, so opening fails; reads answer empty and writes false, and no
        // connection stays open.
        db.setDbPath(m_dir->path() + "/no/such/folder/x.db");
        QCOMPARE(db.Select("t", {"a"}, ""), SqlRows());
        QVERIFY(!db.ExecuteSql("create table t (a)"));
        QVERIFY(!db.isOpen());
    }

    void apostrophesCannotChangeAStatement()
    {
        SqliteManager db;
        QVERIFY(db.CreateTable("t", {"a", "b"}));
        const QString hostile = QStringLiteral("x'); drop table t; --");
        QVERIFY(db.Insert("t", {{"a", hostile}, {"b", "O'Neil"}}));
        // `Sql::quote` wraps the text in apostrophes and doubles any inside, so `O'Neil` stays one
        // literal.
        QVERIFY(db.Update("t", "where b=" + Sql::quote("O'Neil"), {{"a", "it's ' or '1'='1"}}));
        const SqlRows rows = db.Select("t", {"a", "b"}, "where b=" + Sql::quote("O'Neil"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("a"), QStringLiteral("it's ' or '1'='1"));
        // `Sql::escape` is used inside a literal the test quotes itself, so the pattern matches
        // the text `'s '` in the one row.
        QCOMPARE(
            db.Select("t", {"count(*)"}, "where a like '%" + Sql::escape("'s '") + "%'").value(0).value("count(*)"),
            "1");
    }

    void saveAndQueryBackInBothStyles()
    {
        v2::SampleRow r = row("B-6789", "G'12");
        // 600 ms in local time, to check fractional seconds survive storage.
        r.createDateTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 600), Qt::LocalTime);
        r.isVip = true;
        QVERIFY(layer().save(r));
        // A default row: its null texts are stored as NULL, `isVip` as 0.
        QVERIFY(layer().save(v2::SampleRow())); // every property nil or default

        const QList<_SampleRow> mapped = _SampleRow::Query("order by pk");
        QCOMPARE(mapped.size(), 2);
        QCOMPARE(mapped.at(0).tailNumber, "B-6789");
        QCOMPARE(mapped.at(0).code3, "c");
        QCOMPARE(mapped.at(0).deptGate, "G'12");
        QCOMPARE(mapped.at(0).isVip, true);
        // The NULL column overwrites the `unset` default with "", not with a null text.
        QCOMPARE(mapped.at(1).tailNumber, QStringLiteral("")); // NULL column -> "" in the record
        QVERIFY(!mapped.at(1).tailNumber.isNull());
        QVERIFY(!mapped.at(1).code3.isNull());
        QVERIFY(!mapped.at(1).deptGate.isNull());
        QCOMPARE(mapped.at(1).isVip, false);
        QCOMPARE(_SampleRow::Query("where tail_number=" + Sql::quote("B-6789")).size(), 1);
        QCOMPARE(_SampleRow::Query(QString()).size(), 2);

        const QList<_SampleList> listed = _SampleList::Query("order by pk");
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0).gate, "G'12");
        QCOMPARE(listed.at(0).tail, "B-6789");
        // `pk` is filled as the text of the first key.
        QCOMPARE(listed.at(0).pk, "1");
        // The date is stored as text and parsed back to an equal `QDateTime`.
        QCOMPARE(listed.at(0).created, r.createDateTime);
        // A NULL date column gives an invalid `QDateTime`.
        QVERIFY(!listed.at(1).created.isValid());
        QVERIFY(!listed.at(1).gate.isNull());

        SqliteManager db;
        const SqlRow raw =
            db.Select("sample_row", {"create_date_time", "is_vip", "dept_gate is null", "typeof(pk)"}, "order by pk")
                .value(1);
        QCOMPARE(raw.value("dept_gate is null"), "1"); // nil stored as NULL
        QCOMPARE(raw.value("is_vip"), "0");
        // Keys are stored as integers even though records read them as text.
        QCOMPARE(raw.value("typeof(pk)"), "integer");
        // The stored text has four fractional digits, so 600 ms appears as `.6000`.
        QCOMPARE(db.Select("sample_row", {"create_date_time"}, "order by pk").value(0).value("create_date_time"),
                 "2024-01-02 03:04:05.6000");
    }

    // Query fills through rows by position; the records are those a fill by column name gives.
    void fillByPositionMatchesFillByName()
    {
        v2::SampleRow r = row("B-1", "G'1");
        r.createDateTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
        r.isVip = true;
        QVERIFY(layer().save(r));
        QVERIFY(layer().save(v2::SampleRow())); // NULL in every column
        // Unlike the default row, this one stores "" rather than NULL, so all three kinds of text
        // value are compared.
        QVERIFY(layer().save(row("", "")));     // "" stored
        const QString where = QStringLiteral("order by pk");

        // `queryWith` fills each record through the given callback from a by-name `SqlRow`;
        // `Query` itself fills by position, and the two must agree on every own property.
        const QMap<QString, QString> mapping = _SampleRow::Mapping();
        const QList<_SampleRow> mappedByName =
            EntityObject::queryWith<_SampleRow>(where, [&mapping](_SampleRow &obj, const SqlRow &row) {
                EntityObject::fillByMapping(_SampleRow::staticMetaObject, &obj, row, mapping);
            });
        QCOMPARE(mappedByName.size(), 3);
        QVERIFY(sameRecords(_SampleRow::Query(where), mappedByName));

        const QStringList columns = _SampleList::Columns();
        const QList<_SampleList> listedByName =
            EntityObject::queryWith<_SampleList>(where, [&columns](_SampleList &obj, const SqlRow &row) {
                EntityObject::fillInOrder(_SampleList::staticMetaObject, &obj, row, columns);
            });
        QVERIFY(sameRecords(_SampleList::Query(where), listedByName));

        // Mapped columns that are not selected come back "" (and NO), a repeated column once.
        const QMap<QString, QString> partMapping = _SamplePart::Mapping();
        // The same comparison for a reader whose selected columns miss some of its mapping.
        const QList<_SamplePart> partByName =
            EntityObject::queryWith<_SamplePart>(where, [&partMapping](_SamplePart &obj, const SqlRow &row) {
                EntityObject::fillByMapping(_SamplePart::staticMetaObject, &obj, row, partMapping);
            });
        const QList<_SamplePart> part = _SamplePart::Query(where);
        QVERIFY(sameRecords(part, partByName));
        QCOMPARE(part.at(0).tailNumber, "B-1");
        QCOMPARE(part.at(0).deptGate, QStringLiteral(""));
        QVERIFY(!part.at(0).deptGate.isNull());
        QCOMPARE(part.at(0).isVip, false);
    }

    void keysRiseAndAreNeverReused()
    {
        // Keys start at 1 in a new table and rise by one per save.
        for (const char *t : {"a", "b", "c"})
            QVERIFY(layer().save(row(t)));
        QCOMPARE(keys(), (QStringList{"1", "2", "3"}));
        // `lastSavedKey` answers the key of the most recent save, here the third.
        QCOMPARE(layer().lastSavedKey(), 3);
        QVERIFY(layer().executeSql("delete from sample_row where pk=3"));
        // After deleting the highest key, the next save gets 4, not 3.
        QVERIFY(layer().save(row("d")));
        QCOMPARE(keys(), (QStringList{"1", "2", "4"}));
        QVERIFY(layer().executeSql("delete from sample_row"));
        QVERIFY(layer().vacuum());
        layer().close(); // the sequence lives in the file, not in this process
        // After deleting every row, vacuuming and reopening, the next key is still above all
        // earlier ones.
        QVERIFY(layer().save(row("e")));
        QCOMPARE(keys(), (QStringList{"5"}));
    }

    void tableWidenedByANewProperty()
    {
        v1::SampleRow old;
        old.tailNumber = QStringLiteral("old");
        // Creates `sample_row` with only the v1 columns.
        QVERIFY(layer().save(old));
        QCOMPARE(layer().count<v1::SampleRow>(), 1);
        // Saving the wider v2 type adds the missing columns; the old row's `dept_gate` is NULL and
        // reads as "".
        QVERIFY(layer().save(row("new", "A1")));
        const QList<_SampleRow> rows = _SampleRow::Query("order by pk");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).deptGate, QStringLiteral(""));
        QCOMPARE(rows.at(1).deptGate, "A1");
        // A table dropped behind the layer's back is made again at the next save.
        QVERIFY(layer().executeSql("drop table sample_row"));
        // The drop was run through the layer itself; `tableExists` asks the file and reports it
        // gone.
        QVERIFY(!layer().tableExists("sample_row"));
        QVERIFY(layer().save(row("again")));
        QCOMPARE(_SampleRow::Query().size(), 1);
    }

    void countCreatesTheTable()
    {
        // The table name comes from the type name in snake_case, without the namespace.
        QCOMPARE(PersistenceLayer::tableName<v2::SampleRow>(), "sample_row");
        QVERIFY(!layer().tableExists("sample_row"));
        // Counting creates the table if needed, and answers 0 for it.
        QCOMPARE(layer().count<v2::SampleRow>("where tail_number='x'"), 0);
        QVERIFY(layer().tableExists("sample_row"));
        // SQLite matches table names without regard to case, and `tableExists` follows that.
        QVERIFY(layer().tableExists("Sample_Row")); // as SQLite matches names
        QVERIFY(layer().save(row("x")));
        QVERIFY(layer().save(row("y")));
        QCOMPARE(layer().count<v2::SampleRow>("where tail_number='x'"), 1);
        // A condition naming an unknown column answers 0 rather than failing.
        QCOMPARE(layer().count<v2::SampleRow>("where no_such_column=1"), 0);
    }

    void executeRunsStatementsAndFailuresChangeNothing()
    {
        // Several statements in one call run in order, and all succeed here.
        QVERIFY(
            layer().executeSql("create table t (a unique); insert into t values ('1'); insert into t values ('2');"));
        // The second row breaks `unique`, so the whole single statement is undone and `3` is not
        // stored either.
        QVERIFY(!layer().executeSql("insert into t values ('3'), ('1')")); // one statement: all or nothing
        QVERIFY(!layer().executeSql("this is not sql"));
        // Counted through a separate connection: still the two rows from the first call.
        QCOMPARE(SqliteManager().Select("t", {"count(*)"}, "").value(0).value("count(*)"), "2");
    }

    // Screens keep a figure worked out from the store while its change count stays: every write that any
    // connection commits raises it, and so does taking up another file; reads and a write rolled back do not.
    // Deleting the store raises it and tells the listeners.
    void changeCountFollowsEveryWrite()
    {
        const QString path = EntityObject::DataBasePath();
        // Reports whether the step raised the change count; the steps below check their own
        // results inside.
        auto changes = [](const std::function<void()> &step) {
            const quint64 before = StoreEvents::changeCount();
            step();
            return StoreEvents::changeCount() != before;
        };
        QVERIFY(changes([&] { QVERIFY(layer().executeSql("create table t (a TEXT)")); }));
        QVERIFY(changes([&] { QVERIFY(layer().executeBound("insert into t values (?)", {"1"})); }));
        QVERIFY(changes([&] { QVERIFY(layer().save(row("B-1"))); }));
        // A write through a separate, short-lived connection raises the count as well.
        QVERIFY(changes([&] { QVERIFY(SqliteManager().Insert("t", {{"a", "2"}})); }));
        QVERIFY(changes([&] { QVERIFY(SqliteManager().Delete("t", "where a='2'")); }));
        QVERIFY(changes([&] {
            StoreTransaction tx;
            QVERIFY(layer().executeBound("insert into t values (?)", {"3"}));
            QVERIFY(tx.commit());
        }));
        // A rolled-back write leaves the count where it was.
        QVERIFY(!changes([&] {
            StoreTransaction tx;
            QVERIFY(layer().executeBound("insert into t values (?)", {"4"}));
            tx.rollback();
        }));
        // Reads of every kind, and setting and opening the same file again, leave the count alone.
        QVERIFY(!changes([&] {
            QCOMPARE(layer().selectBound("select a from t order by a", {}), (QList<QStringList>{{"1"}, {"3"}}));
            QCOMPARE(SqliteManager().Select("t", {"count(*)"}, "").value(0).value("count(*)"), "2");
            QCOMPARE(_SampleRow::Query().size(), 1);
            layer().setDatabaseFile(path);
            QVERIFY(layer().openDatabase());
        }));
        // Taking up another file raises the count, even with nothing written.
        QVERIFY(changes([&] { layer().setDatabaseFile(m_dir->filePath("other.db")); }));
        // Back to the test's own file for the deletion below, whose effect on the count is not
        // checked here.
        layer().setDatabaseFile(path);

        // Deleted while the shared connection is open on it, with a journal left beside it.
        QVERIFY(layer().tableExists("t"));
        QVERIFY(layer().isOpen());
        // A 512-byte journal next to the store, which removing the store must also delete.
        QFile journal(path + "-journal");
        QVERIFY(journal.open(QIODevice::WriteOnly));
        QCOMPARE(journal.write(QByteArray(512, 'j')), 512);
        journal.close();
        // Counts `storeReset` emissions; deleting the store must emit it exactly once.
        QSignalSpy reset(&StoreEvents::instance(), &StoreEvents::storeReset);
        QVERIFY(changes([&] { QVERIFY(layer().removeDatabaseFile(path)); }));
        QCOMPARE(reset.size(), 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(path + "-journal"));
        // The next operation opens a new, empty store, and what is written then is in the file.
        QVERIFY(!layer().tableExists("t"));
        QVERIFY(layer().executeSql("create table u (a TEXT)"));
        QVERIFY(QFile::exists(path));
        layer().close();
        // After closing, `tableExists` reopens the file and finds `u`, so the create reached disk.
        QVERIFY(layer().tableExists("u"));
    }

    void transactionHoldsTheSharedConnection()
    {
        // Set by the other thread after its save returns; read only after its future has finished.
        std::atomic<bool> saved{false};
        QFuture<void> other;
        {
            StoreTransaction tx;
            QVERIFY(layer().inTransaction());
            QVERIFY(layer().save(row("in-tx")));
            // Captures `saved` by reference; the future is awaited below, before `saved` goes out
            // of scope.
            other = QtConcurrent::run([this, &saved] {
                layer().save(row("other thread"));
                saved = true;
            });
            // Give the other thread time to reach the lock; the outcome below holds whatever it managed.
            QTest::qWait(150);
            // Undoes the in-transaction save; the other thread's save can only have run once the
            // transaction ended.
            tx.rollback();
        }
        other.waitForFinished();
        QVERIFY(saved);
        QVERIFY(!layer().inTransaction());
        // Had the other thread's save joined this transaction, the rollback would have taken it too.
        const QList<SqlRow> rows = SqliteManager().Select("sample_row", {"tail_number"}, "");
        QCOMPARE(rows.size(), 1);
        // Only the other thread's row remains, so its save ran outside the rolled-back
        // transaction.
        QCOMPARE(rows.at(0).value("tail_number"), "other thread");
    }

    void readerWaitsForALockedStore()
    {
        SqliteManager setup;
        QVERIFY(setup.CreateTable("t", {"a"}));
        QVERIFY(setup.Insert("t", {{"a", "1"}}));

        SqliteManager writer;
        // An exclusive transaction on its own connection keeps every other connection from reading
        // the file.
        QVERIFY(writer.ExecuteSql("begin exclusive"));
        QVERIFY(writer.Insert("t", {{"a", "2"}}));
        std::atomic<bool> started{false};
        // The reader opens its own manager on the pool thread and answers how many rows it read.
        QFuture<int> reader = QtConcurrent::run([&started] {
            started = true;
            SqliteManager db;
            return int(db.Select("t", {"a"}, "").size());
        });
        QTRY_VERIFY(started);
        // After 200 ms the reader must still be waiting on the lock rather than have failed or
        // returned.
        QTest::qWait(200);
        QVERIFY(!reader.isFinished());
        QVERIFY(writer.ExecuteSql("commit"));
        // Once committed, the reader goes on and sees both rows.
        QCOMPARE(reader.result(), 2);
    }

    void managersOnTwoThreads()
    {
        SqliteManager setup;
        QVERIFY(setup.CreateTable("t", {"a"}));
        for (int i = 0; i < 50; ++i)
            QVERIFY(setup.Insert("t", {{"a", QString::number(i)}}));
        // Each round opens and drops its own manager, reads all 50 rows, then writes a row back
        // with its own value, so the threads' reads and writes overlap.
        auto work = [](int rounds) {
            int total = 0;
            for (int i = 0; i < rounds; ++i) {
                SqliteManager db;
                total += int(db.Select("t", {"a"}, "").size());
                db.Update("t", "where a='0'", {{"a", "0"}});
            }
            return total;
        };
        QFuture<int> a = QtConcurrent::run(work, 40);
        QFuture<int> b = QtConcurrent::run(work, 60);
        // Open on the main thread throughout, to check it keeps working while other connections
        // come and go.
        SqliteManager longLived; // stays open while the others come and go
        QCOMPARE(longLived.Select("t", {"count(*)"}, "").value(0).value("count(*)"), "50");
        // Every round must have read all 50 rows: 40 rounds give 2000.
        QCOMPARE(a.result(), 40 * 50);
        QCOMPARE(b.result(), 60 * 50);
        QCOMPARE(longLived.Select("t", {"count(*)"}, "").value(0).value("count(*)"), "50");
        QVERIFY(longLived.isOpen());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestStoreCoreDb)
#include "tst_storecore_db.moc"
