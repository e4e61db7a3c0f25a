#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_SEAT_UP_GRADE_PRICE_FIELDS(F) \
    F(QString, flightId, nullptr)   \
    F(QString, fltDate, nullptr)    \
    F(QString, depAirport, nullptr) \
    F(QString, arrAirport, nullptr) \
    F(QString, groupId, nullptr)    \
    F(QString, currency, nullptr)   \
    F(QString, orgCabin, nullptr)   \
    F(QString, desCabin, nullptr)   \
    F(QString, amount, nullptr)     \
    F(QString, createDate, nullptr)

// One seat-upgrade price of one cabin pair of one leg; amount as exact text.
struct SeatUpGradePrice {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SEAT_UP_GRADE_PRICE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SEAT_UP_GRADE_PRICE_FIELDS)
};

// Read side of an upgrade price.
class _SeatUpGradePrice : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SEAT_UP_GRADE_PRICE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SEAT_UP_GRADE_PRICE_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_SeatUpGradePrice> Query(const QString &where = {});
};
