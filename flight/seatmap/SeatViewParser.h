#pragma once

#include "store/records/ColumnInfo.h"

#include <QList>
#include <QString>

// The seat map of one flight and leg: seat rows sorted into three cabins, each in the order of the text.
struct SeatMapModel {
    QList<ColumnInfo> firstCabinData;
    QList<ColumnInfo> businessData;
    QList<ColumnInfo> touristCabinData;

    bool isEmpty() const { return firstCabinData.isEmpty() && businessData.isEmpty() && touristCabinData.isEmpty(); }
};

// Reads the seat-view text the web service sent ("HostBusy", one JSON row list, or per leg a JSON array of
// row lists) into seat rows of seats, gaps and exits. A gap or exit carries the number of the seat before
// it followed by "_", so it sorts directly after that seat. Shapes other than rows of one-member objects
// are skipped; a text that is not JSON gives no rows.
namespace SeatViewParser
{
SeatMapModel parse(const QString &seatView, int legIndex);
} // namespace SeatViewParser
