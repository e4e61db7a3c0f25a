/*
 * Converts cash amounts to and from whole cents. parseCents accepts only strict unsigned decimal
 * text with up to two decimals. centsOf multiplies whole numbers by 100 with overflow checks and
 * turns reals into their shortest decimal text. Everything else is split by splitDecimal and
 * rounded by toCents. formatCents writes cents back with exactly two decimals.
 */
#include "sales/order/Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtNumeric>

#include <climits>
#include <cmath>

namespace
{
// Sign, whole part and fraction of a decimal text; false when it is not one.
bool splitDecimal(const QString &text, bool *negative, QString *whole, QString *fraction)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    // Both digit groups may match empty, so this check rejects "", "+", "-" and "." as not being
    // numbers.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    *negative = m.captured(1) == QLatin1String("-");
    *whole = m.captured(2);
    *fraction = m.captured(3);
    return true;
}

std::optional<qint64> toCents(const QString &whole, const QString &fraction, bool negative)
{
    // Capping at 15 digits keeps whole * 100 at most about 10^17, well inside qint64, so the
    // multiply cannot overflow.
    if (whole.size() > 15)
        return std::nullopt;
    qint64 cents = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    // The fraction is padded or cut to two digits: "5" becomes 50, and "125" becomes 12. Only the
    // third digit is looked at for rounding, so "125" rounds up to 13 and "1249" stays 12.
    const QString two = (fraction + QStringLiteral("00")).left(2);
    cents += two.toLongLong();
    if (fraction.size() > 2 && fraction.at(2) >= u'5')
        cents += 1;
    // Rounding works on the magnitude before the sign is applied, so "-0.125" gives -13: half away
    // from zero.
    return negative ? -cents : cents;
}
} // namespace

std::optional<qint64> Money::parseCents(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^\\d+(\\.\\d{1,2})?$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    bool negative = false;
    QString whole, fraction;
    if (!splitDecimal(text, &negative, &whole, &fraction))
        return std::nullopt;
    // The strict pattern already rules out a sign and a third decimal, so no rounding happens and
    // the sign is always positive.
    return toCents(whole, fraction, false);
}

std::optional<qint64> Money::centsOf(const QVariant &amount)
{
    switch (amount.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // A whole number too large to be counted in cents is not an amount.
        qint64 cents = 0;
        // toLongLong would wrap values above LLONG_MAX to negatives, so they are refused first.
        if (amount.typeId() == QMetaType::ULongLong && amount.toULongLong() > quint64(LLONG_MAX))
            return std::nullopt;
        if (qMulOverflow(amount.toLongLong(), qint64(100), &cents))
            return std::nullopt;
        return cents;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = amount.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back as the same real is the decimal the writer meant.
        return centsOf(QVariant(QString::number(d, 'f', QLocale::FloatingPointShortest)));
    }
    default:
        break;
    }
    bool negative = false;
    QString whole, fraction;
    if (!splitDecimal(amount.toString().trimmed(), &negative, &whole, &fraction))
        return std::nullopt;
    return toCents(whole, fraction, negative);
}

QString Money::formatCents(qint64 cents)
{
    // For example, -5 gives a = 5, which formats as "-", "0" and "05", producing "-0.05".
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}
