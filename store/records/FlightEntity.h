#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_FLIGHT_FIELDS(F)            \
    F(QString, legid, nullptr)           \
    F(QString, segid, nullptr)           \
    F(QString, qv, nullptr)              \
    F(QString, flightId, nullptr)        \
    F(QString, model, nullptr)           \
    F(QString, tailNumber, nullptr)      \
    F(QString, departPlace, nullptr)     \
    F(QString, arrivalPlace, nullptr)    \
    F(QString, departCode, nullptr)      \
    F(QString, arrivalCode, nullptr)     \
    F(QString, planStartTime, nullptr)   \
    F(QString, planEndTime, nullptr)     \
    F(QString, expectStartTime, nullptr) \
    F(QString, expectEndTime, nullptr)   \
    F(QString, delayReason, nullptr)     \
    F(QString, intOrDom, nullptr)        \
    F(QString, createDate, nullptr)      \
    F(QString, av, nullptr)              \
    F(QString, cnf, nullptr)             \
    F(QString, cap, nullptr)             \
    F(QString, bdt, nullptr)             \
    F(QString, cct, nullptr)             \
    F(QString, cit, nullptr)             \
    F(QString, ckis, nullptr)            \
    F(QString, etd, nullptr)             \
    F(QString, sta, nullptr)             \
    F(QString, std, nullptr)             \
    F(QString, stand, nullptr)           \
    F(QString, cabins, nullptr)          \
    F(QString, ts, nullptr)              \
    F(QString, arc, nullptr)             \
    F(QString, cki, nullptr)             \
    F(QString, res, nullptr)             \
    F(QString, bwt, nullptr)             \
    F(QString, bag, nullptr)             \
    F(QString, chd, nullptr)             \
    F(QString, inf, nullptr)             \
    F(QString, um, nullptr)              \
    F(QString, wch, nullptr)             \
    F(QString, stcr, nullptr)            \
    F(QString, ubag, nullptr)            \
    F(QString, sbag, nullptr)            \
    F(QString, ubwt, nullptr)            \
    F(QString, sa, nullptr)              \
    F(QString, sb, nullptr)              \
    F(QString, j, nullptr)               \
    F(QString, xcr, nullptr)             \
    F(QString, zcr, nullptr)             \
    F(QString, legfrom, nullptr)         \
    F(QString, legto, nullptr)           \
    F(QString, meta, nullptr)            \
    F(QString, queryFltNbr, nullptr)     \
    F(QString, fltInfoHash, nullptr)     \
    F(QString, rtd, nullptr)             \
    F(QString, rta, nullptr)             \
    F(QString, eta, nullptr)             \
    F(QString, deptGate, nullptr)        \
    F(QString, arrGate, nullptr)

#define VAKO_FLIGHT_STATUS_FIELDS(F)      \
    F(QString, collectionTime, nullptr)   \
    F(QString, flightId, nullptr)         \
    F(QString, departCode, nullptr)       \
    F(QString, status, nullptr)           \
    F(QString, currentCount, nullptr)     \
    F(QString, passengerCount, nullptr)   \
    F(QString, expectStartTime, nullptr)  \
    F(QString, silverCount, nullptr)      \
    F(QString, goldCount, nullptr)        \
    F(QString, specialMealCount, nullptr) \
    F(QString, transitCount, nullptr)     \
    F(QString, wheelchairCount, nullptr)  \
    F(QString, babyCount, nullptr)        \
    F(QString, singleCount, nullptr)      \
    F(QString, cipCount, nullptr)         \
    F(QString, createDate, nullptr)       \
    F(QString, upgradePrice, nullptr)

// One row of "flight_entity": a segment of a leg ("L/S", segid S+1), a leg's transfer row ("L/888") or
// totals row ("L/999"), or a flight-number suggestion ("m..."). Every value is text as the web service
// sent it; a property left null is stored as NULL.
struct FlightEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_FLIGHT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_FLIGHT_FIELDS)
};

// The flight model object every screen reads. Records come back by value; every property holds text
// ("" where the column was NULL).
class _FlightEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_FLIGHT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_FLIGHT_FIELDS)

    static QString TableName();
    // Property name -> column name, written out (equal to the naming rule's result).
    static QMap<QString, QString> Mapping();
    // The 58 column names in table order.
    static QStringList Columns();
    static QList<_FlightEntity> Query(const QString &where = {});
    // Sets the flight-plan hash on row "0/<seg>" of the flight (every stored day of it); with an empty
    // flight number, on that row of every flight.
    static bool UpdateFltInfoHash(const QString &hash, const QString &flight, unsigned seg);

    // The order services' flight type: "INT" for an international segment, else "DOM".
    QString intOrDomForAirvend() const;
};

// Check-in status rows: no writer fills the table; only its name is used (schema upgrade).
struct FlightStatusEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_FLIGHT_STATUS_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_FLIGHT_STATUS_FIELDS)

    QString GetStatusString() const;
};

class _FlightStatusEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_FLIGHT_STATUS_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_FLIGHT_STATUS_FIELDS)

    static QString TableName();
    static QStringList Columns();
    static QList<_FlightStatusEntity> Query(const QString &where = {});

    QString GetStatusString() const;
};

// Crew-facing text of a check-in status code ("OPEN", "CI:<time>", "15L", ...); "" when unknown.
QString flightStatusText(const QString &status);

// A row class nothing saves, counts or reads.
struct AllFlightEntity {
    Q_GADGET
    Q_PROPERTY(QString qv MEMBER qv)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString model MEMBER model)
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString departPlace MEMBER departPlace)
    Q_PROPERTY(QString arrivalPlace MEMBER arrivalPlace)
    Q_PROPERTY(QString planStartTime MEMBER planStartTime)
    Q_PROPERTY(QString planEndTime MEMBER planEndTime)
    Q_PROPERTY(QString expectStartTime MEMBER expectStartTime)
    Q_PROPERTY(QString expectEndTime MEMBER expectEndTime)
    Q_PROPERTY(QString delayReason MEMBER delayReason)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString qv;
    QString flightId;
    QString model;
    QString tailNumber;
    QString departPlace;
    QString arrivalPlace;
    QString planStartTime;
    QString planEndTime;
    QString expectStartTime;
    QString expectEndTime;
    QString delayReason;
    QString createDate;
};
