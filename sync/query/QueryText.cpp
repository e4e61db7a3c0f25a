/*
 * Builds the where-clause text of the store queries. fill puts each value into its "?" as a quoted
 * literal, and contains and containsLiterally make the LIKE patterns those values often are.
 * tableExists asks sqlite_master, so a query on a table the store may lack can be skipped.
 */
#include "sync/query/QueryText.h"

#include "store/core/EntityObject.h"
#include "store/core/Sql.h"

namespace QueryText
{

const QLatin1StringView kPassengerFlight("(flight_id=? or flight_id = 'QK'||substr(?,3,length(?)))");

QString fill(const QString &clause, const QStringList &values)
{
    QString out;
    out.reserve(clause.size() + 32 * values.size());
    qsizetype next = 0;
    // Every "?" in the clause counts, even one inside a quoted literal. Marks beyond the values
    // stay as "?", and values beyond the marks are dropped.
    for (const QChar c : clause) {
        if (c == QLatin1Char('?') && next < values.size())
            out += Sql::quote(values.at(next++));
        else
            out += c;
    }
    return out;
}

QString contains(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

const QLatin1StringView kLikeEscape(" escape '\\'");

QString containsLiterally(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        // Example: "5%_a" becomes "5\%\_a", and contains then makes it "%5\%\_a%".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return contains(escaped);
}

bool tableExists(const QString &table)
{
    const QString name = QStringLiteral("name");
    return !EntityObject::selectRows(QStringLiteral("sqlite_master"), {name},
                                     fill(QStringLiteral("where type='table' and name=?"), {table}))
                .isEmpty();
}

} // namespace QueryText
