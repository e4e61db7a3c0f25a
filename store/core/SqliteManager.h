#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// One result row: column expression exactly as passed to Select (so "count(*)" is a key) -> text.
// A NULL value reads as "".
using SqlRow = QMap<QString, QString>;
using SqlRows = QList<SqlRow>;
// One result row as the column texts in the order the columns were asked for; NULL reads as "".
using SqlTextRow = QStringList;
// Column name -> value text for Insert and Update.
using SqlValues = QMap<QString, QString>;

// One result row of a read in progress, by position (column i is the i-th column asked for), valid only
// while it is handed over.
class SqlRowView
{
public:
    // A view of the rows stmt steps to, for the first `size` columns asked for.
    SqlRowView(sqlite3_stmt *stmt, qsizetype size);
    // A view of rows whose values are at hand while the row is handed over: the UTF-8 bytes of the first
    // `keptCount` columns in kept[i] (a null view for NULL), the values of the others in values[i - keptCount].
    SqlRowView(sqlite3_value *const *values, qsizetype size, const QByteArrayView *kept = nullptr,
               qsizetype keptCount = 0);

    qsizetype size() const { return m_size; }
    // The column's UTF-8 bytes as SQLite holds them; a null view for NULL and for a column not in the row.
    QByteArrayView utf8(qsizetype column) const;
    // Sets target to the column's text ("" for NULL), making as few strings as it can: an empty or
    // one-character ASCII text needs no string of its own, and a text equal to `previous` (the same target
    // when a reader refills one row, the same field of the record before when it fills one record per row;
    // nullptr when there is none) shares it. A wide read of many similar rows so makes few strings.
    void setText(qsizetype column, QString &target, const QString *previous) const;
    // setText() for the first `count` columns at once: column i goes to *targets[i] (a column whose target
    // is nullptr is left alone), sharing *previous[i] or else *older[i] (the same field two records before),
    // either of which may be nullptr.
    void setTexts(QString *const *targets, const QString *const *previous, const QString *const *older,
                  qsizetype count) const;
    // setText() for a column that, as a rule, holds the same text as an earlier column of the row: when it
    // does, target shares `earlier`, the string the earlier column's text went to in this row.
    void setTextAs(qsizetype column, QString &target, const QString *previous, qsizetype earlierColumn,
                   const QString &earlier) const;

private:
    QByteArrayView bytesAt(qsizetype column) const;

    sqlite3_stmt *m_stmt = nullptr;
    sqlite3_value *const *m_values = nullptr;
    const QByteArrayView *m_kept = nullptr;
    qsizetype m_keptCount = 0;
    qsizetype m_size;
    qsizetype m_resultColumns;
};

// Short-lived builder and runner of SQL text over the store file. Each manager holds its own
// connection, opened at the first statement that needs it and closed when the manager is destroyed;
// a manager belongs to the thread that created it. Create one per query or update:
//
//   SqliteManager db;                      // dbPath defaults to the store file
//   const SqlRows rows = db.Select("flight_entity", {"legid", "count(*)"}, "where create_date='20240101'");
//
// Conditions are appended exactly as given: build them with Sql::quote() for every outside value.
// Values of Insert and Update are put between single quotes with their apostrophes doubled.
class SqliteManager
{
public:
    SqliteManager();
    ~SqliteManager();
    SqliteManager(const SqliteManager &) = delete;
    SqliteManager &operator=(const SqliteManager &) = delete;

    bool OpenDB();
    // Prepares the whole text as one statement and steps it once: true only when it completed.
    bool ExecuteSql(const QString &sql);
    bool CreateTable(const QString &table, const QStringList &columns);
    SqlRows Select(const QString &table, const QStringList &columns, const QString &condition);
    // The same statement as Select(), each row handed to onRow by position (row.at(i) is columns.at(i))
    // as it is read, for readers that fill many columns per row and need no lookup by name; the row
    // object is refilled for the next row. False on any failure (nothing to do included): the rows
    // handed so far are then no answer.
    bool selectEach(const QString &table, const QStringList &columns, const QString &condition,
                    const std::function<void(const SqlTextRow &)> &onRow);
    // The same read of the store file at path through this thread's own reading connection, which stays
    // open with its recent statements prepared while the file at path is the same file.
    static bool selectEachShared(const QString &path, const QString &table, const QStringList &columns,
                                 const QString &condition, const std::function<void(const SqlTextRow &)> &onRow);
    // The same shared read, each row handed as it is read without making its texts first, for readers
    // that fill their records straight from the columns.
    static bool selectViewsShared(const QString &path, const QString &table, const QStringList &columns,
                                  const QString &condition, const std::function<void(const SqlRowView &)> &onRow);
    // The same shared read for a condition that does not sort the rows: each row is handed over while
    // SQLite makes it, its columns passed in a few calls of an SQL function rather than fetched one call
    // each, which halves the time a wide read takes. A condition under which SQLite makes the rows ahead of
    // handing them out (one that sorts them) fails the read.
    static bool selectUnsortedShared(const QString &path, const QString &table, const QStringList &columns,
                                     const QString &condition, const std::function<void(const SqlRowView &)> &onRow);
    bool Insert(const QString &table, const SqlValues &keyAndValues);
    bool Update(const QString &table, const QString &condition, const SqlValues &keyAndValues);
    bool Delete(const QString &table, const QString &condition);

    QString dbPath() const { return m_dbPath; }
    void setDbPath(const QString &path) { m_dbPath = path; }
    bool isOpen() const { return m_db != nullptr; }

    // The last statement text this manager ran (or tried to), and why it failed ("" when it did not).
    QString lastSql() const { return m_lastSql; }
    QString lastError() const { return m_lastError; }

    // The statement texts, as the operations above build them. Empty when the operation would not run.
    static QString createTableText(const QString &table, const QStringList &columns);
    static QString selectText(const QString &table, const QStringList &columns, const QString &condition);
    static QString insertText(const QString &table, const SqlValues &keyAndValues);
    static QString updateText(const QString &table, const QString &condition, const SqlValues &keyAndValues);
    static QString deleteText(const QString &table, const QString &condition);

private:
    void close();

    QString m_dbPath;
    sqlite3 *m_db = nullptr;
    QString m_lastSql;
    QString m_lastError;
};
