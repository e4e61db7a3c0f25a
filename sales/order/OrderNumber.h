#pragma once

#include <QDateTime>
#include <QString>

// The number every order taken in the air is known by: the order record's orderNo and its queue key, made
// on the device when the order is saved.
namespace OrderNumber
{
// Save time ("MMddHHmmss", device time zone), carrier digit (QV 1, QK 2, QJ 3, else 0), flight number
// (at least 4 digits), seat row (at least 2), seat letter value (letter code - 64, at least 2, negative for
// digits and blanks) and a check digit. The upgrade trims blanks and tabs off the seat, shopping does not.
QString make(const QDateTime &when, const QString &queryFltNbr, const QString &seatNbr, bool trimSeat);
// The check digit of the digits before it: the number of "1"s mod 10, except that 9, 19, 29 ... give 0.
int checkDigit(const QString &digits);
// The C library's way of reading a whole number: leading white space, an optional sign, the digits up to
// the first other character; 0 when there are none.
qint64 readInt(const QString &text);
// The text without blanks and tabs at either end (line breaks stay).
QString trimBlanks(const QString &text);
} // namespace OrderNumber
