#include "ImportWriter.h"

#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"

namespace ImportWriter {

namespace {

// Rows per statement: large enough to share the statement's cost, small enough to keep each text modest.
constexpr qsizetype kRowsPerStatement = 64;

void appendLiteral(QString &out, const QString &v)
{
    if (v.isNull()) {
        out += QLatin1String("NULL");
    } else if (!v.contains(u'\'')) {
        // Nothing to double: the quoted text is the value between quotes (saves a copy per value).
        out += u'\'';
        out += v;
        out += u'\'';
    } else {
        out += Sql::quote(v);
    }
}

qsizetype textSize(const QStringList &row)
{
    qsizetype n = 2;
    for (const QString &v : row)
        n += v.size() + 3;
    return n;
}

void appendRow(QString &out, const QStringList &row)
{
    out += u'(';
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i)
            out += u',';
        appendLiteral(out, row.at(i));
    }
    out += u')';
}

} // namespace

QString compose(const QString &sql, const QStringList &values)
{
    QString out;
    out.reserve(sql.size() + values.size() * 16);
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c == u'?' && next < values.size())
            appendLiteral(out, values.at(next++));
        else
            out += c;
    }
    return out;
}

QString where(const QString &clause, const QStringList &values)
{
    return compose(clause, values);
}

bool exec(const QString &sql, const QStringList &values)
{
    return PersistenceLayer::shared().executeSql(values.isEmpty() ? sql : compose(sql, values));
}

int insertRows(const QString &table, const QStringList &columns, const QList<QStringList> &rows)
{
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(u','));
    int stored = 0;
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerStatement) {
        const qsizetype last = qMin(rows.size(), first + kRowsPerStatement);
        QString sql = head;
        qsizetype size = sql.size();
        for (qsizetype r = first; r < last; ++r)
            size += textSize(rows.at(r)) + 1;
        sql.reserve(size + 16);
        for (qsizetype r = first; r < last; ++r) {
            if (r > first)
                sql += u',';
            appendRow(sql, rows.at(r));
        }
        if (PersistenceLayer::shared().executeSql(sql))
            stored += int(last - first);
    }
    return stored;
}

int insertRowsNotStored(const QString &table, const QStringList &columns, const QList<int> &keyColumns,
                        const QList<QStringList> &rows)
{
    // The VALUES rows are named column1, column2, ... by SQLite.
    QStringList stored;
    for (int k : keyColumns)
        stored << QStringLiteral("s.%1 IS v.column%2").arg(columns.at(k)).arg(k + 1);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM (VALUES ").arg(table, columns.join(u','));
    const QString tail = QStringLiteral(") AS v WHERE NOT EXISTS (SELECT 1 FROM %1 AS s WHERE %2)")
                             .arg(table, stored.join(QLatin1String(" AND ")));
    int count = 0;
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerStatement) {
        const qsizetype last = qMin(rows.size(), first + kRowsPerStatement);
        QString sql = head;
        for (qsizetype r = first; r < last; ++r) {
            if (r > first)
                sql += u',';
            appendRow(sql, rows.at(r));
        }
        sql += tail;
        if (PersistenceLayer::shared().executeSql(sql))
            count += int(last - first);
    }
    return count;
}

void deleteWhereIn(const QString &table, const QString &condition, const QString &column, const QStringList &values)
{
    for (qsizetype first = 0; first < values.size(); first += kRowsPerStatement * 4) {
        const QStringList part = values.mid(first, kRowsPerStatement * 4);
        PersistenceLayer::shared().executeSql(
            QStringLiteral("delete from %1 %2 and %3 in (%4)").arg(table, condition, column, Sql::quoteList(part)));
    }
}

} // namespace ImportWriter
