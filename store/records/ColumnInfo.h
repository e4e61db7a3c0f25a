#pragma once

#include "store/records/SeatInfo.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One row of seats of the seat map (one row array of the seat-view text). columnIndex is the row's sort
// key: its last seat number, with "0" in front of a two-character number so that "09C" sorts before "10A".
class ColumnInfo
{
    Q_GADGET
    Q_PROPERTY(QString columnIndex MEMBER columnIndex)
    Q_PROPERTY(int columnCount MEMBER columnCount)
    Q_PROPERTY(QString seatType MEMBER seatType)
    Q_PROPERTY(QList<SeatInfo> columnData MEMBER columnData)
public:
    QString columnIndex;
    qint32 columnCount = 0;
    QString seatType;
    QList<SeatInfo> columnData;
};

Q_DECLARE_METATYPE(ColumnInfo)
