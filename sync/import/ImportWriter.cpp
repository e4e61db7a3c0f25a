#include "sync/import/ImportWriter.h"

#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"

#include <QSet>

#include <algorithm>
#include <deque>

namespace ImportWriter {

namespace {

// Values per "in (...)" list: a few fixed sizes keep the number of distinct statement texts small.
constexpr qsizetype kInListSize = 64;

QString marks(qsizetype count)
{
    QString out;
    out.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i) {
        if (i)
            out += u',';
        out += u'?';
    }
    return out;
}

// A value as an SQL literal, as SQLite's quote() writes a stored text (NULL for a null QString).
QString literal(const QString &v)
{
    return v.isNull() ? QStringLiteral("NULL") : Sql::quote(v);
}

void appendLiteral(QString &out, const QString &v)
{
    out += literal(v);
}

// The same for UTF-8 (a null view is NULL), as SQLite's quote() gives it.
void appendLiteral(QByteArray &out, QByteArrayView v)
{
    if (v.isNull()) {
        out += "NULL";
        return;
    }
    out += '\'';
    for (const char c : v) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
}

// QString values as UTF-8 views (a null QString is a null view), the bytes kept alongside.
struct Utf8Texts {
    std::deque<QByteArray> bytes;
    QList<QByteArrayView> views;
    void add(const QString &v)
    {
        bytes.push_back(v.toUtf8());
        views << (v.isNull() ? QByteArrayView() : QByteArrayView(bytes.back().constData(), bytes.back().size()));
    }
};

} // namespace

QString insertText(const QString &table, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks(columns.size()));
}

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
    PersistenceLayer &layer = PersistenceLayer::shared();
    return values.isEmpty() ? layer.executeSql(sql) : layer.executeBound(sql, values);
}

int insertRows(const QString &table, const QStringList &columns, const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return 0;
    return int(PersistenceLayer::shared().executeBoundRows(insertText(table, columns), rows));
}

int insertUtf8Rows(const QString &table, const QStringList &columns, const QList<QByteArrayView> &values)
{
    if (values.isEmpty())
        return 0;
    return int(PersistenceLayer::shared().executeBoundUtf8(insertText(table, columns), values));
}

int insertRowsNotStored(const QString &table, const QStringList &columns, const QList<int> &keyColumns,
                        const QList<QStringList> &rows, int *wanted)
{
    Utf8Texts texts;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            texts.add(row.value(i));
    }
    return insertUtf8RowsNotStored(table, columns, keyColumns, texts.views, wanted);
}

int insertUtf8RowsNotStored(const QString &table, const QStringList &columns, const QList<int> &keyColumns,
                            const QList<QByteArrayView> &values, int *wanted)
{
    if (wanted)
        *wanted = 0;
    const qsizetype width = columns.size();
    if (values.isEmpty() || width == 0)
        return 0;
    // The stored keys are read once, on the shared connection (so within the caller's transaction),
    // as SQL literals: quote() tells NULL, numbers and texts apart the way IS compares them.
    QStringList quoted;
    for (int k : keyColumns)
        quoted << QStringLiteral("quote(%1)").arg(columns.at(k));
    QSet<QByteArray> stored;
    const QList<QList<QByteArray>> keys =
        PersistenceLayer::shared().selectUtf8(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u','), table), {});
    for (const QList<QByteArray> &key : keys)
        stored.insert(key.join('\x1f'));

    QList<QByteArrayView> fresh;
    QByteArray joined;
    for (qsizetype row = 0; row + width <= values.size(); row += width) {
        joined.clear();
        for (qsizetype k = 0; k < keyColumns.size(); ++k) {
            if (k)
                joined += '\x1f';
            appendLiteral(joined, values.at(row + keyColumns.at(k)));
        }
        // A row kept here counts as stored for the rows after it.
        if (stored.contains(joined))
            continue;
        stored.insert(joined);
        fresh.append(QList<QByteArrayView>(values.cbegin() + row, values.cbegin() + row + width));
    }
    if (wanted)
        *wanted = int(fresh.size() / width);
    return insertUtf8Rows(table, columns, fresh);
}

bool deleteWhereIn(const QString &table, const QString &condition, const QStringList &conditionValues,
                   const QString &column, const QStringList &values)
{
    Utf8Texts condition8, values8;
    for (const QString &v : conditionValues)
        condition8.add(v);
    for (const QString &v : values)
        values8.add(v);
    return deleteUtf8WhereIn(table, condition, condition8.views, column, values8.views);
}

bool deleteUtf8WhereIn(const QString &table, const QString &condition, const QList<QByteArrayView> &conditionValues,
                       const QString &column, const QList<QByteArrayView> &values)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    bool ok = true;
    QList<QByteArrayView> bound;
    for (qsizetype first = 0; first < values.size(); first += kInListSize) {
        const qsizetype count = std::min(kInListSize, values.size() - first);
        // Short lists are padded with NULL (which matches nothing) so that few texts get prepared.
        const qsizetype size = count <= 8 ? 8 : kInListSize;
        bound = conditionValues;
        bound.append(QList<QByteArrayView>(values.cbegin() + first, values.cbegin() + first + count));
        bound.resize(conditionValues.size() + size);
        const QString sql =
            QStringLiteral("delete from %1 %2 and %3 in (%4)").arg(table, condition, column, marks(size));
        ok = layer.executeBoundUtf8(sql, bound) == 1 && ok;
    }
    return ok;
}

} // namespace ImportWriter
