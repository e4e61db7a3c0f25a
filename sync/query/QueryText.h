#pragma once

#include <QString>
#include <QStringList>

// Where-clauses of the store queries. The clauses are written with "?" where a value goes; every value
// goes in as a quoted SQL literal (apostrophes doubled), so what the crew types or the service sent is
// only ever compared with, never read as SQL.
namespace QueryText
{

// The clause with each "?" replaced by the next value, quoted.
QString fill(const QString &clause, const QStringList &values);
// The LIKE pattern "%text%" for a "contains" search (null counts as "").
QString contains(const QString &text);
// The same with the text taken literally: "%", "_" and the escape character itself are escaped with "\",
// so the clause must follow the pattern's "?" with kLikeEscape.
QString containsLiterally(const QString &text);
extern const QLatin1StringView kLikeEscape;
// The passenger rows of a flight: the number as passed, or the same number under the carrier QK.
// Three "?" taking the number three times.
extern const QLatin1StringView kPassengerFlight;
// True when the store has the table (without touching the shared write connection).
bool tableExists(const QString &table);

} // namespace QueryText
