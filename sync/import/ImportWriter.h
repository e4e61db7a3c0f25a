#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Statements of the imports on the persistence layer's shared connection. Every outside value goes in
// through a "?" placeholder bound to it as text, so no server text can change a statement; the layer
// keeps each statement prepared. Callers hold a StoreTransaction (the layer's lock) around each group
// that must land together.
namespace ImportWriter {

// Runs one statement with each "?" bound to the next value (a null QString binds NULL); without values
// the text may hold several statements. False when it failed; the imports go on with the next row then.
bool exec(const QString &sql, const QStringList &values = {});
// "INSERT INTO table (columns) VALUES (?,...)" with one placeholder per column.
QString insertText(const QString &table, const QStringList &columns);
// A where-clause with its "?" placeholders filled as quoted SQL literals (apostrophes doubled), for the
// layer calls that take a condition as text (counts).
QString where(const QString &clause, const QStringList &values);
// The text where() gives.
QString compose(const QString &sql, const QStringList &values);

// Inserts rows of the same columns with one prepared statement. Answers the number of rows stored
// (a row that fails changes nothing and the next one goes on).
int insertRows(const QString &table, const QStringList &columns, const QList<QStringList> &rows);
// The same with UTF-8 texts laid end to end, columns.size() per row, read in place (a null view
// stores NULL).
int insertUtf8Rows(const QString &table, const QStringList &columns, const QList<QByteArrayView> &values);
// The same as insertRows, keeping out every row for which a row with equal values in the key columns
// (indexes into columns, compared as SQL's IS does) is already stored or comes earlier in rows. The
// stored keys are read on the shared connection, so the rows stored earlier in the caller's
// transaction count.
// *wanted (when given) takes the number of rows it meant to store.
int insertRowsNotStored(const QString &table, const QStringList &columns, const QList<int> &keyColumns,
                        const QList<QStringList> &rows, int *wanted = nullptr);
// The same with UTF-8 texts laid end to end, columns.size() per row (a null view is NULL).
int insertUtf8RowsNotStored(const QString &table, const QStringList &columns, const QList<int> &keyColumns,
                            const QList<QByteArrayView> &values, int *wanted = nullptr);
// "delete from table <condition> and column in (...)" over the values, in a few statements; the
// condition's "?" placeholders take conditionValues. False when a statement failed.
bool deleteWhereIn(const QString &table, const QString &condition, const QStringList &conditionValues,
                   const QString &column, const QStringList &values);
// The same with UTF-8 texts.
bool deleteUtf8WhereIn(const QString &table, const QString &condition, const QList<QByteArrayView> &conditionValues,
                       const QString &column, const QList<QByteArrayView> &values);

} // namespace ImportWriter
