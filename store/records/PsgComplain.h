#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_PASSENGER_COMPLAIN_FIELDS(F)                  \
    F(QString, psgId, nullptr)                             \
    F(QString, complainDescription, "COMPLAINDESCRIPTION") \
    F(QString, customerRequirement, "CUSTOMERREQUIREMENT") \
    F(QString, eventDate, "EVENTDATE")                     \
    F(bool, eventDateSpecified, "EVENTDATESpecified")      \
    F(QString, createDate, nullptr)

// A complaint the passenger made earlier; kept per passenger, not per flight.
struct PassengerComplainEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_COMPLAIN_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_COMPLAIN_FIELDS)
};

// Read side; the flag is YES only for the stored text "1".
class _PsgComplain : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_COMPLAIN_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_COMPLAIN_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_PsgComplain> Query(const QString &where = {});
};
