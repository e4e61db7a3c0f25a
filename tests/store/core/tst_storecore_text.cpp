/*
 * Checks the text-producing helpers of the store core without opening a database: the
 * name-to-column rule, the column map taken from a gadget's properties, the SQL statement
 * builders, literal quoting, and the stored date format. Each table-driven slot pairs a _data
 * function that fills rows with a body that fetches one row and compares. Statement texts are
 * built while the data table is filled, so the body only compares the strings and their nullness.
 * The date test switches the TZ environment variable per row and restores it at the end, so the
 * same checks run under two zones.
 */
#include "store/core/EntityObject.h"
#include "store/core/NamingRule.h"
#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"
#include "store/core/StoreDate.h"

#include <QtTest>

namespace
{
// Gadget whose three own properties exercise the mapping: a camel-case name, a name ending in a
// digit, and a name with a trailing underscore that the mapping is expected to leave out.
class _SampleRecord : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString code3 MEMBER code3)
    Q_PROPERTY(QString scratch_ MEMBER scratch_)
public:
    QString tailNumber;
    QString code3;
    QString scratch_;
};
} // namespace

class TestStoreCoreText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namingRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("class") << "FlightEntity"
                               << "flight_entity";
        // Each capital opens a new word even when words are short, so this name splits into four
        // lower-case parts.
        QTest::newRow("runs of capitals") << "SeatUpGradePrice"
                                          << "seat_up_grade_price";
        QTest::newRow("property") << "tailNumber"
                                  << "tail_number";
        QTest::newRow("abbreviation") << "queryFltNbr"
                                      << "query_flt_nbr";
        // A digit after a letter is a boundary, so the digit becomes its own part.
        QTest::newRow("digit") << "code3"
                               << "code_3";
        QTest::newRow("digit inside") << "foodName0"
                                      << "food_name_0";
        // An underscore already in the name is kept and a separator is still added in front of it,
        // giving two underscores; the next row shows the same for a leading underscore before a
        // capital.
        QTest::newRow("inner underscore doubled") << "a_b"
                                                  << "a__b";
        QTest::newRow("leading capital and underscore") << "_FlightEntity"
                                                        << "__flight_entity";
        // Every capital after the first gets its own separator, so an all-capital name splits into
        // single letters.
        QTest::newRow("all capitals") << "CNIN"
                                      << "c_n_i_n";
        QTest::newRow("single lower") << "j"
                                      << "j";
        // A character with no case starts a boundary after a lower-case letter, but the lower-case
        // letter after it is not split off.
        QTest::newRow("caseless character") << "a中b"
                                            << "a_中b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void namingRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(NamingRule::apply(name), expected);
    }

    void mappingListsOwnPropertiesWithoutTrailingUnderscore()
    {
        // The map is keyed by property name, so its sorted order differs from the column list,
        // which keeps declaration order (tail_number before code_3); scratch_ must be absent from
        // both.
        const QMap<QString, QString> m = EntityObject::mappingOf(_SampleRecord::staticMetaObject);
        QCOMPARE(m, (QMap<QString, QString>{{"tailNumber", "tail_number"}, {"code3", "code_3"}}));
        QCOMPARE(EntityObject::mappedColumns(_SampleRecord::staticMetaObject), (QStringList{"tail_number", "code_3"}));
    }

    void statementTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // An empty column list yields a null QString, which the body tells apart from an empty
        // one.
        QTest::newRow("create") << SqliteManager::createTableText("t", {"a", "b"}) << "create table t (a,b)";
        QTest::newRow("create without columns") << SqliteManager::createTableText("t", {}) << QString();
        QTest::newRow("select") << SqliteManager::selectText("t", {"a", "b"}, "where x='1'")
                                << "select a,b from t where x='1'";
        // Without a condition the separating space is still written, so the text ends in a blank.
        QTest::newRow("select without condition")
            << SqliteManager::selectText("t", {"count(*)"}, QString()) << "select count(*) from t ";
        QTest::newRow("select order by") << SqliteManager::selectText("t", {"a"}, "order by a")
                                         << "select a from t order by a";
        QTest::newRow("select without columns") << SqliteManager::selectText("t", {}, "where x='1'") << QString();
        QTest::newRow("insert") << SqliteManager::insertText("t", {{"a", "1"}, {"b", "2"}})
                                << "insert into t (a,b) values ('1','2')";
        // The apostrophe inside the value is doubled so the whole value stays one literal.
        QTest::newRow("insert apostrophe")
            << SqliteManager::insertText("t", {{"a", "O'Neil"}}) << "insert into t (a) values ('O''Neil')";
        QTest::newRow("insert empty") << SqliteManager::insertText("t", {}) << QString();
        QTest::newRow("update one key") << SqliteManager::updateText("flight_entity", "where legid = '0/0'",
                                                                     {{"flt_info_hash", "x"}})
                                        << "update flight_entity set flt_info_hash='x' where legid = '0/0'";
        // Assignments are joined by "' ,", so the space falls before the comma, not after it.
        QTest::newRow("update two keys") << SqliteManager::updateText("t", "where k='1'", {{"a", "1"}, {"b", "2"}})
                                         << "update t set a='1' ,b='2' where k='1'";
        // Every apostrophe in the value is doubled, so the comparison text stays inside the
        // literal; the null condition leaves a trailing blank.
        QTest::newRow("update apostrophe") << SqliteManager::updateText("t", QString(), {{"a", "x' or '1'='1"}})
                                           << "update t set a='x'' or ''1''=''1' ";
        QTest::newRow("update empty") << SqliteManager::updateText("t", "where 1", {}) << QString();
        QTest::newRow("delete") << SqliteManager::deleteText("t", "where a='1'") << "delete from t where a='1'";
        QTest::newRow("delete all") << SqliteManager::deleteText("t", "") << "delete from t ";
    }
    void statementTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
        // QCOMPARE treats a null and an empty QString as equal, so nullness is checked on its own.
        QCOMPARE(actual.isNull(), expected.isNull());
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "QV1234"
                               << "'QV1234'"
                               << "QV1234";
        QTest::newRow("apostrophes") << "a'b''c"
                                     << "'a''b''''c'"
                                     << "a''b''''c";
        // A null input quotes to an empty literal and escapes to empty text.
        QTest::newRow("null") << QString() << "''"
                              << "";
        QTest::newRow("chinese") << "王'五"
                                 << "'王''五'"
                                 << "王''五";
    }
    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QFETCH(QString, escaped);
        QCOMPARE(Sql::quote(text), quoted);
        QCOMPARE(Sql::escape(text), escaped);
        // quoteList quotes each item and joins them with bare commas, no spaces.
        QCOMPARE(Sql::quoteList({text, "x"}), quoted + ",'x'");
    }

    void storeDateText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Shanghai") << QByteArray("Asia/Shanghai");
    }
    void storeDateText()
    {
        QFETCH(QByteArray, zone);
        // The caller's TZ is saved so it can be put back after the row.
        const QByteArray old = qgetenv("TZ");
        qputenv("TZ", zone);
        // tzset makes the C runtime read the new TZ before any local time is built.
        tzset();
        const QDateTime local(QDate(2024, 3, 5), QTime(7, 8, 9, 123), Qt::LocalTime);
        // The text is the wall-clock time with four fractional digits: 123 ms is written as .1230.
        QCOMPARE(StoreDate::toText(local), QStringLiteral("2024-03-05 07:08:09.1230"));
        QCOMPARE(StoreDate::fromText("2024-03-05 07:08:09.1230"), local);
        // A UTC copy of the same instant must print the same local wall clock, so the value is
        // turned into local time first; under Shanghai the UTC copy holds 23:08:09 on 4 March, yet
        // the text still reads 07:08:09 on 5 March.
        QCOMPARE(StoreDate::toText(local.toUTC()), QStringLiteral("2024-03-05 07:08:09.1230"));
        // A day-first date with slashes is not the stored format and gives an invalid value.
        QVERIFY(!StoreDate::fromText("05/03/2024").isValid());
        QVERIFY(StoreDate::toText(QDateTime()).isEmpty());
        // TZ and the runtime's zone are restored so later tests see the caller's zone.
        qputenv("TZ", old);
        tzset();
    }
};

QTEST_GUILESS_MAIN(TestStoreCoreText)
#include "tst_storecore_text.moc"
