/*
 * Lower-cases a name, putting '_' before each character after the first that upper-casing leaves
 * unchanged.
 */
#include "store/core/NamingRule.h"

QString NamingRule::apply(const QString &name)
{
    QString out;
    out.reserve(name.size() + 8);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (i > 0 && c == c.toUpper())
            out += QLatin1Char('_');
        out += c.toLower();
    }
    return out;
}
