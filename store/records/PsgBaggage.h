#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_PASSENGER_BAGGAGE_FIELDS(F)            \
    F(QString, psgId, nullptr)                      \
    F(QString, pieces, "BAGGAGEPIECES")             \
    F(QString, weight, "BAGGAGEWEIGHT")             \
    F(QString, claimAirport, "BAGGAGECLAIMAIRPORT") \
    F(bool, piecesSpec, "BAGGAGEPIECESSpecified")   \
    F(bool, weightSpec, "BAGGAGEWEIGHTSpecified")   \
    F(QString, createDate, nullptr)                 \
    F(QString, flightId, nullptr)

// A passenger's checked baggage from the customer profile, per passenger, flight and day.
struct PassengerBaggageEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_BAGGAGE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_BAGGAGE_FIELDS)
};

// Read side; the flags are YES only for the stored text "1".
class _PsgBaggage : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_BAGGAGE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_BAGGAGE_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_PsgBaggage> Query(const QString &where = {});
};
