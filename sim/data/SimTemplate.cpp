/*
 * Replaces the date tokens of a fixture text with dates counted from a given day, in up to four
 * rounds. Each round matches only innermost tokens and asks fill for their text, building a new
 * string from the gaps and the filled values. Unknown tokens are left in the text as they are. A
 * round that fills nothing ends the loop, so text without tokens comes back unchanged after one
 * scan.
 */
#include "sim/data/SimTemplate.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

namespace
{

// Innermost tokens only: no brace inside, so nested tokens resolve from the inside out.
const QRegularExpression &tokenPattern()
{
    // Captures the name, an optional signed offset, and an argument after a space or colon;
    // "{{NET-40 09:10}}" gives NET, -40 and "09:10".
    static const QRegularExpression re(QStringLiteral("\\{\\{([A-Z]+)([+-]\\d+)?(?:([ :])([^{}]*))?\\}\\}"));
    return re;
}

QString birthday(const QString &yearText, const QDate &day)
{
    bool ok = false;
    int year = yearText.toInt(&ok);
    if (!ok)
        return {};
    QDate d(year, day.month(), day.day());
    // A 29 February in a common year steps back to the previous leap year: "1989" gives
    // 1988-02-29.
    while (!d.isValid() && year > 1) // 29 February in a common year
        d = QDate(--year, day.month(), day.day());
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// One token, or a null string when the token is not one of ours.
QString fill(const QString &name, int offset, const QString &arg, const QDate &day, int dayIndex)
{
    // BDAY and DAY ignore this shifted date; BDAY takes the unshifted day.
    const QDate d = day.addDays(offset);
    if (name == QLatin1String("D"))
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    if (name == QLatin1String("DS"))
        return d.toString(QStringLiteral("yyyy/MM/dd"));
    if (name == QLatin1String("Y"))
        return d.toString(QStringLiteral("yyyyMMdd"));
    if (name == QLatin1String("DN"))
        return d.toString(QStringLiteral("yyyy-M-d"));
    if (name == QLatin1String("NET") || name == QLatin1String("ISO")) {
        QTime t = QTime::fromString(arg.trimmed(), QStringLiteral("HH:mm"));
        // A missing or malformed time means midnight.
        if (!t.isValid())
            t = QTime(0, 0);
        // A fixed UTC+8 offset makes the milliseconds the same whatever the host's time zone.
        const QDateTime at(d, t, QTimeZone(8 * 3600));
        if (name == QLatin1String("ISO"))
            return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        return QStringLiteral("/Date(%1+0800)/").arg(at.toMSecsSinceEpoch());
    }
    if (name == QLatin1String("BDAY"))
        return birthday(arg, day);
    if (name == QLatin1String("DAY")) {
        const QStringList choices = arg.split(QLatin1Char('|'));
        // The index is clamped: "a|b" with dayIndex 2 gives "b", and a negative one gives "a".
        return choices.value(qBound(0, dayIndex, int(choices.size()) - 1));
    }
    return {};
}

} // namespace

QString SimTemplate::render(const QString &text, const QDate &day, int dayIndex)
{
    QString out = text;
    // Four rounds bound the nesting depth that gets filled; deeper tokens stay as text.
    for (int pass = 0; pass < 4; ++pass) {
        QString next;
        next.reserve(out.size());
        qsizetype last = 0;
        bool changed = false;
        auto it = tokenPattern().globalMatch(out);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString value = fill(m.captured(1), m.captured(2).toInt(), m.captured(4), day, dayIndex);
            if (value.isNull())
                continue;
            next += QStringView(out).mid(last, m.capturedStart() - last);
            next += value;
            last = m.capturedEnd();
            changed = true;
        }
        if (!changed)
            break;
        // The text after the last filled token.
        next += QStringView(out).mid(last);
        out = next;
    }
    return out;
}
