#include "ImportWriter.h"

#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"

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

QString insertText(const QString &table, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks(columns.size()));
}

void appendLiteral(QString &out, const QString &v)
{
    if (v.isNull())
        out += QLatin1String("NULL");
    else
        out += Sql::quote(v);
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
                        const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return 0;
    // Numbered placeholders: the key values are the row's own ones.
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        values << QStringLiteral("?%1").arg(i + 1);
    QStringList stored;
    for (int k : keyColumns)
        stored << QStringLiteral("s.%1 IS ?%2").arg(columns.at(k)).arg(k + 1);
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 AS s WHERE %4)")
            .arg(table, columns.join(u','), values.join(u','), stored.join(QLatin1String(" AND ")));
    return int(PersistenceLayer::shared().executeBoundRows(sql, rows));
}

void deleteWhereIn(const QString &table, const QString &condition, const QStringList &conditionValues,
                   const QString &column, const QStringList &values)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    for (qsizetype first = 0; first < values.size(); first += kInListSize) {
        const QStringList part = values.mid(first, kInListSize);
        // Short lists are padded with NULL (which matches nothing) so that few texts get prepared.
        const qsizetype size = part.size() <= 8 ? 8 : kInListSize;
        QStringList bound = conditionValues;
        bound << part;
        const QString sql =
            QStringLiteral("delete from %1 %2 and %3 in (%4)").arg(table, condition, column, marks(size));
        layer.executeBound(sql, bound);
    }
}

} // namespace ImportWriter
