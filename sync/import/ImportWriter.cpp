#include "sync/import/ImportWriter.h"

#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"

#include <QSet>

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
    if (wanted)
        *wanted = 0;
    if (rows.isEmpty())
        return 0;
    // The stored keys are read once, on the shared connection (so within the caller's transaction),
    // as SQL literals: quote() tells NULL, numbers and texts apart the way IS compares them.
    QStringList quoted;
    for (int k : keyColumns)
        quoted << QStringLiteral("quote(%1)").arg(columns.at(k));
    QSet<QByteArray> stored;
    const QList<QStringList> keys =
        PersistenceLayer::shared().selectBound(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u','), table), {});
    for (const QStringList &key : keys)
        stored.insert(key.join(QChar(0x1f)).toUtf8());

    QList<QStringList> fresh;
    for (const QStringList &row : rows) {
        QStringList key;
        for (int k : keyColumns)
            key << literal(row.value(k));
        // A row kept here counts as stored for the rows after it.
        const QByteArray joined = key.join(QChar(0x1f)).toUtf8();
        if (stored.contains(joined))
            continue;
        stored.insert(joined);
        fresh << row;
    }
    if (wanted)
        *wanted = int(fresh.size());
    return insertRows(table, columns, fresh);
}

bool deleteWhereIn(const QString &table, const QString &condition, const QStringList &conditionValues,
                   const QString &column, const QStringList &values)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    bool ok = true;
    for (qsizetype first = 0; first < values.size(); first += kInListSize) {
        const QStringList part = values.mid(first, kInListSize);
        // Short lists are padded with NULL (which matches nothing) so that few texts get prepared.
        const qsizetype size = part.size() <= 8 ? 8 : kInListSize;
        QStringList bound = conditionValues;
        bound << part;
        const QString sql =
            QStringLiteral("delete from %1 %2 and %3 in (%4)").arg(table, condition, column, marks(size));
        ok = layer.executeBound(sql, bound) && ok;
    }
    return ok;
}

} // namespace ImportWriter
