/*
 * Builds the order number: save time, carrier digit, flight, seat row and seat letter value as
 * decimal fields, followed by a check digit over them. readInt and trimBlanks are the text helpers
 * make applies to the flight and seat input.
 */
#include "sales/order/OrderNumber.h"

#include <limits>

qint64 OrderNumber::readInt(const QString &text)
{
    int i = 0;
    // Skips space plus tab, line feed, vertical tab, form feed and carriage return, the same set
    // as C isspace.
    while (i < text.size() && (text.at(i) == u' ' || (text.at(i) >= u'\t' && text.at(i) <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // Checks before multiplying, so an over-long run of digits saturates at the qint64 limit
        // (minimum when negative) instead of wrapping.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

QString OrderNumber::trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == u' ' || text.at(start) == u'\t'))
        ++start;
    while (end > start && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(start, end - start);
}

int OrderNumber::checkDigit(const QString &digits)
{
    const int pieces = int((digits.count(u'1') + 1) % 10);
    // Counts "1"s: three give (3 + 1) % 10 - 1 = 3, nine give 10 % 10 = 0, and ten give 11 % 10 -
    // 1 = 0.
    return pieces == 0 ? 0 : pieces - 1;
}

QString OrderNumber::make(const QDateTime &when, const QString &queryFltNbr, const QString &seatNbr, bool trimSeat)
{
    const QString time = when.toLocalTime().toString(QStringLiteral("MMddHHmmss"));

    int carrier = 0;
    qint64 flight = 0;
    // A query shorter than 3 characters leaves both the carrier and the flight at 0.
    if (queryFltNbr.size() >= 3) {
        const QString code = queryFltNbr.left(2).toUpper();
        carrier = code == QLatin1String("QV")   ? 1
                  : code == QLatin1String("QK") ? 2
                  : code == QLatin1String("QJ") ? 3
                                                : 0;
        // Reads digits up to the first other character: "QV1234" gives carrier 1 and flight 1234,
        // while "QV12A" gives flight 12.
        flight = readInt(queryFltNbr.mid(2));
    }

    const QString seat = trimSeat ? trimBlanks(seatNbr) : seatNbr;
    qint64 row = 0;
    qint64 letter = 0;
    if (seat.size() >= 2) {
        row = readInt(seat.left(seat.size() - 1));
        // The last character's code minus 64: "12C" gives row 12 and letter 3 ('C' is 67). A digit
        // seat letter such as '5' gives 53 - 64 = -11.
        letter = qint64(seat.right(1).toUpper().at(0).unicode()) - 64;
    }

    // These are minimum widths, so a longer or negative value widens its field and shifts later
    // fields. A body with five "1"s gets check digit 5.
    const QString body = time + QString::number(carrier) + QString::asprintf("%04lld", flight) +
                         QString::asprintf("%02lld", row) + QString::asprintf("%02lld", letter);
    return body + QString::number(checkDigit(body));
}
