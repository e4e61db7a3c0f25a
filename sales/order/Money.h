#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Cash amounts as whole cents, so what is stored and shown never goes through float rounding.
namespace Money
{
// A plain decimal text ("12", "1.5", "0.05"; no sign, blanks or exponent) with at most two decimals, as
// cents; nullopt for anything else.
std::optional<qint64> parseCents(const QString &text);
// Any amount a record may carry (a whole number, a real or a decimal text) as cents, rounded half away
// from zero at the third decimal; nullopt when it is not a number or too large to count in cents.
std::optional<qint64> centsOf(const QVariant &amount);
// Cents as "%.2f" text: 120000 -> "1200.00", -5 -> "-0.05".
QString formatCents(qint64 cents);
} // namespace Money
