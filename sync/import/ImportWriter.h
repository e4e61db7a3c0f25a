#pragma once

#include <QString>
#include <QStringList>

class PersistenceLayer;

// Statements of the imports on the persistence layer's shared connection. Every outside value goes in
// through a "?" placeholder and reaches SQL as a quoted literal, so no server text can change a statement.
// Callers hold a StoreTransaction (the layer's lock) around each group that must land together.
namespace ImportWriter {

// Runs sql with each "?" replaced by the next value as an SQL string literal (a null QString gives NULL).
// False when the statement failed; the imports go on with the next row then.
bool exec(const QString &sql, const QStringList &values = {});
// A where-clause with its "?" placeholders filled the same way (for the layer's counts).
QString where(const QString &clause, const QStringList &values);
// The statement text exec() runs.
QString compose(const QString &sql, const QStringList &values);

} // namespace ImportWriter
