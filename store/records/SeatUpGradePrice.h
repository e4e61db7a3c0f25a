#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order, each with where the price import reads it (SeatUpGradePrice::Source; see
// RecordFields.h).
#define VAKO_SEAT_UP_GRADE_PRICE_FIELDS(F)        \
    F(QString, flightId, (Context, nullptr))      \
    F(QString, fltDate, (Context, nullptr))       \
    F(QString, depAirport, (Leg, "depApt"))       \
    F(QString, arrAirport, (Leg, "arrApt"))       \
    F(QString, groupId, (Price, "groupId"))       \
    F(QString, currency, (Price, "currency"))     \
    F(QString, orgCabin, (CabinPair, "srcCabin")) \
    F(QString, desCabin, (CabinPair, "desCabin")) \
    F(QString, amount, (Price, "amount"))         \
    F(QString, createDate, (Context, nullptr))

// One seat-upgrade price of one cabin pair of one leg; amount as exact text.
struct SeatUpGradePrice {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SEAT_UP_GRADE_PRICE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SEAT_UP_GRADE_PRICE_FIELDS)

    // The reply's object a field comes from: a leg ("flightSegICabinArray"), one of its cabin pairs
    // ("cabinInfos"), one of the pair's prices ("priceInfos"); Context: set by the import itself.
    enum Source { Context, Leg, CabinPair, Price };
    // The import's column map.
    VAKO_RECORD_SOURCED_KEYS(SeatUpGradePrice, VAKO_SEAT_UP_GRADE_PRICE_FIELDS)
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
