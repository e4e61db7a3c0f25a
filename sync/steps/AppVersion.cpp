/*
 * Compares dotted version texts one component at a time by each component's leading digits.
 */
#include "sync/steps/AppVersion.h"

#include <QStringList>

#include <limits>

namespace
{

// Reads digits up to the first non-digit: "3b" gives 3, "b3" gives 0.
qint64 leadingNumber(const QString &component)
{
    qint64 value = 0;
    for (const QChar c : component) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // A run of digits too long for the type keeps its largest value instead of wrapping.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

namespace AppVersion
{

QString installedShortVersion()
{
    return QStringLiteral(VAKO_SHORT_VERSION);
}

// An empty version on either side counts as newest. "1.10" against "1.9" gives true, since 10 > 9.
bool IsInstalledNewest(const QString &installed, const QString &offered)
{
    if (installed.isEmpty() || offered.isEmpty())
        return true;
    const QStringList mine = installed.split(QLatin1Char('.'));
    const QStringList theirs = offered.split(QLatin1Char('.'));
    const qsizetype n = qMin(mine.size(), theirs.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 a = leadingNumber(mine.at(i));
        const qint64 b = leadingNumber(theirs.at(i));
        if (a != b)
            return a > b;
    }
    // Only the shorter list of components is compared, so "1.2" against "1.2.1" counts as newest.
    return true;
}

} // namespace AppVersion
