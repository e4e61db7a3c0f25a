#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_SEAT_VIEW_FIELDS(F)    \
    F(QString, flightId, nullptr)   \
    F(QString, seatView, nullptr)   \
    F(QString, createDate, nullptr)

// The seat-view text of one flight and day, stored exactly as the web service sent it.
struct SeatViewEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SEAT_VIEW_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SEAT_VIEW_FIELDS)
};

// Read side of a seat view.
class _SeatViewEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SEAT_VIEW_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SEAT_VIEW_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_SeatViewEntity> Query(const QString &where = {});
};
