/*
 * Turns the seat-view text into a SeatMapModel: parse picks the row list for the leg, and parseRow
 * turns each row of one-member objects into a ColumnInfo of seats, gap markers and exit markers,
 * filed by cabin. The number of the last seat read is passed by reference through every row of the
 * leg, so a row that opens with a gap or exit names it after the previous row's last seat. Seat
 * keys read "number,type,section" and gap keys "_"; the value "E" on any key other than "_" marks
 * an exit.
 */
#include "flight/seatmap/SeatViewParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace
{

// A status value as text: numbers in their shortest decimal form ("1", not "1.0").
QString valueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // 1.0 gives "1" and 2.5 gives "2.5"; the 1e15 bound keeps the whole number inside the
        // range where a double and qint64 agree exactly.
        if (std::abs(d) < 1e15 && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Arrays, objects and null give an empty text.
    default:
        return QStringLiteral("");
    }
}

SeatInfo marker(const QString &lastSeatNo, const QString &type)
{
    SeatInfo s;
    s.seatNo = lastSeatNo + QLatin1Char('_');
    s.seatType = type;
    return s;
}

void parseRow(const QJsonArray &row, QString &lastSeatNo, SeatMapModel &model)
{
    ColumnInfo column;
    // Counts every entry of the row, including ones skipped below.
    column.columnCount = qint32(row.size());
    // A gap is only remembered here and placed when the next valid entry arrives. Trailing gaps
    // therefore vanish, and an exit that follows can replace the gap.
    bool gapPending = false;
    // Set by an exit and cleared by the next seat. While it is set, a "_" only clears it, so the
    // gap right after an exit is absorbed, and further "E" entries add no second exit.
    bool exitOn = false;
    for (const QJsonValue &entryValue : row) {
        // An entry must be an object of one member; anything else is skipped as if it were not there.
        const QJsonObject entry = entryValue.toObject();
        if (!entryValue.isObject() || entry.size() != 1)
            continue;
        qsizetype gapIndex = -1;
        // For 1A, _, 1C the row holds 1A, 1A_, 1C: the marker is made when 1C is read, from the
        // last seat before it.
        if (gapPending) {
            gapIndex = column.columnData.size();
            column.columnData.append(marker(lastSeatNo, QString()));
            gapPending = false;
        }
        const QString key = entry.begin().key();
        const QString value = valueText(entry.begin().value());
        const QStringList parts = key.split(QLatin1Char(','));
        if (parts.size() == 3) {
            SeatInfo seat;
            seat.seatNo = parts.at(0);
            seat.seatType = parts.at(1);
            seat.flightSection = parts.at(2);
            seat.seatStatus = value;
            column.columnData.append(seat);
            column.seatType = seat.seatType;
            // Two-character numbers are zero-padded for row sorting ("9A" gives "09A"); the row
            // keeps the last seat's index and type.
            column.columnIndex = seat.seatNo.size() == 2 ? QLatin1Char('0') + seat.seatNo : seat.seatNo;
            lastSeatNo = seat.seatNo;
            exitOn = false;
        }
        if (key != QLatin1String("_")) {
            if (value == QLatin1String("E") && !exitOn) {
                // The exit takes the place of a gap just before it (a seat read with it stays).
                if (gapIndex >= 0)
                    column.columnData.removeAt(gapIndex);
                column.columnData.append(marker(lastSeatNo, QStringLiteral("E")));
                exitOn = true;
            }
        } else if (!exitOn) {
            gapPending = true;
        } else {
            exitOn = false;
        }
    }
    // A gap at the row's end is not kept.
    const QString &type = column.seatType;
    // The cabin comes from the row's last seat. A row without seats has an empty type and is
    // dropped, as is any type other than F, U, J and Y.
    if (type == QLatin1String("F") || type == QLatin1String("U"))
        model.firstCabinData.append(column);
    else if (type == QLatin1String("J"))
        model.businessData.append(column);
    else if (type == QLatin1String("Y"))
        model.touristCabinData.append(column);
}

} // namespace

SeatMapModel SeatViewParser::parse(const QString &seatView, int legIndex)
{
    SeatMapModel model;
    // Empty text and "HostBusy" give an empty model, as does text that is not a JSON array.
    if (seatView.isEmpty() || seatView == QLatin1String("HostBusy"))
        return model;
    const QJsonDocument doc = QJsonDocument::fromJson(seatView.toUtf8());
    if (!doc.isArray())
        return model;
    QJsonArray rows = doc.array();
    // The per-leg shape is recognised by the raw text's first three characters.
    if (seatView.startsWith(QLatin1String("[[["))) {
        // One row list per leg; a leg without its own falls back to the first.
        const QJsonArray legs = rows;
        const QJsonValue leg = legIndex >= 0 && legIndex < legs.size() ? legs.at(legIndex) : legs.first();
        if (!leg.isArray())
            return model;
        rows = leg.toArray();
    }
    // Starts empty, so a gap or exit before the leg's first seat is just "_".
    QString lastSeatNo = QStringLiteral("");
    for (const QJsonValue &row : std::as_const(rows)) {
        if (row.isArray())
            parseRow(row.toArray(), lastSeatNo, model);
    }
    return model;
}
