/*
 * Makes SQL string literals: escape doubles every apostrophe, quote wraps that in single quotes,
 * and quoteList joins quoted values with commas.
 */
#include "store/core/Sql.h"

QString Sql::escape(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString Sql::quote(const QString &text)
{
    // For example it's becomes 'it''s'.
    return QLatin1Char('\'') + escape(text) + QLatin1Char('\'');
}

QString Sql::quoteList(const QStringList &texts)
{
    QStringList quoted;
    quoted.reserve(texts.size());
    for (const QString &t : texts)
        quoted << quote(t);
    return quoted.join(QLatin1Char(','));
}
