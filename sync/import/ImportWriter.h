#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Statements of the imports on the persistence layer's shared connection. Every outside value goes in
// through a "?" placeholder or a row of values and reaches SQL as a quoted literal (apostrophes doubled),
// so no server text can change a statement. Callers hold a StoreTransaction (the layer's lock) around
// each group that must land together.
namespace ImportWriter {

// Runs sql with each "?" replaced by the next value as an SQL string literal (a null QString gives NULL).
// False when the statement failed; the imports go on with the next row then.
bool exec(const QString &sql, const QStringList &values = {});
// A where-clause with its "?" placeholders filled the same way (for the layer's counts).
QString where(const QString &clause, const QStringList &values);
// The statement text exec() runs.
QString compose(const QString &sql, const QStringList &values);

// Inserts many rows of the same columns with few statements: "INSERT INTO table (columns) VALUES
// (...),(...)". Answers the number of rows in statements that ran.
int insertRows(const QString &table, const QStringList &columns, const QList<QStringList> &rows);
// The same, keeping out every row for which a row with equal values in the key columns (indexes into
// columns) is already stored; the test runs inside the statement, on the shared connection.
int insertRowsNotStored(const QString &table, const QStringList &columns, const QList<int> &keyColumns,
                        const QList<QStringList> &rows);
// "delete from table where <condition> and column in (...)" over the values, in a few statements.
void deleteWhereIn(const QString &table, const QString &condition, const QString &column, const QStringList &values);

} // namespace ImportWriter
