#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The fields, in column order, each with where the flight import reads it (FlightEntity::Source; see
// RecordFields.h).
#define VAKO_FLIGHT_FIELDS(F)                          \
    F(QString, legid, (Context, nullptr))               \
    F(QString, segid, (Context, nullptr))               \
    F(QString, qv, (Context, nullptr))                  \
    F(QString, flightId, (Context, nullptr))            \
    F(QString, model, (Leg, "EQT"))                     \
    F(QString, tailNumber, (Leg, "Tail"))               \
    F(QString, departPlace, (SegmentOrLeg, "DepCity"))  \
    F(QString, arrivalPlace, (SegmentOrLeg, "ArrCity")) \
    F(QString, departCode, (SegmentOrLeg, "DepApt"))    \
    F(QString, arrivalCode, (SegmentOrLeg, "ArrApt"))   \
    F(QString, planStartTime, (Leg, "STD"))             \
    F(QString, planEndTime, (Leg, "STA"))               \
    F(QString, expectStartTime, (Leg, "ETD"))           \
    F(QString, expectEndTime, (Leg, "ETA"))             \
    F(QString, delayReason, (Operations, "pDesc"))      \
    F(QString, intOrDom, (SegmentOrLeg, "DomInter"))    \
    F(QString, createDate, (Context, nullptr))          \
    F(QString, av, (LegList, "AV"))                     \
    F(QString, cnf, (LegList, "CNF"))                   \
    F(QString, cap, (LegList, "CAP"))                   \
    F(QString, bdt, (Leg, "BDT"))                       \
    F(QString, cct, (Leg, "CCT"))                       \
    F(QString, cit, (Leg, "CIT"))                       \
    F(QString, ckis, (Leg, "CKIS"))                     \
    F(QString, etd, (Leg, "ETD"))                       \
    F(QString, sta, (Leg, "STA"))                       \
    F(QString, std, (Leg, "STD"))                       \
    F(QString, stand, (Leg, "Stand"))                   \
    F(QString, cabins, (LegList, "Cabins"))             \
    F(QString, ts, (Leg, "TS"))                         \
    F(QString, arc, (Leg, "ARC"))                       \
    F(QString, cki, (SegmentList, "CKI"))               \
    F(QString, res, (SegmentList, "RES"))               \
    F(QString, bwt, (Segment, "BWT"))                   \
    F(QString, bag, (Segment, "Bag"))                   \
    F(QString, chd, (Segment, "CHD"))                   \
    F(QString, inf, (Segment, "INF"))                   \
    F(QString, um, (Segment, "UM"))                     \
    F(QString, wch, (Segment, "WCR"))                   \
    F(QString, stcr, (Segment, "STCR"))                 \
    F(QString, ubag, (Segment, "UBAG"))                 \
    F(QString, sbag, (Segment, "SBAG"))                 \
    F(QString, ubwt, (Segment, "UBWT"))                 \
    F(QString, sa, (SegmentList, "SA"))                 \
    F(QString, sb, (SegmentList, "SB"))                 \
    F(QString, j, (Context, nullptr))                   \
    F(QString, xcr, (SegmentList, "XCR"))               \
    F(QString, zcr, (SegmentList, "ZCR"))               \
    F(QString, legfrom, (Leg, "DepApt"))                \
    F(QString, legto, (Leg, "ArrApt"))                  \
    F(QString, meta, (Context, nullptr))                \
    F(QString, queryFltNbr, (Context, nullptr))         \
    F(QString, fltInfoHash, (Context, nullptr))         \
    F(QString, rtd, (Operations, "realDeptTime"))       \
    F(QString, rta, (Operations, "realArrTime"))        \
    F(QString, eta, (Operations, "estArrTime"))         \
    F(QString, deptGate, (Operations, "deptGate"))      \
    F(QString, arrGate, (Operations, "arrGate"))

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

    // Where the import reads a field: the leg; the segment (nothing, so "", on a row without one); the
    // segment, or the leg on a row without one; the "...List" ones are arrays stored joined with "/".
    // Operations: the operations system's entry for the leg, which updates the stored rows. Context:
    // set by the import itself (or never).
    enum Source { Context, Leg, LegList, Segment, SegmentList, SegmentOrLeg, Operations };
    // The import's column map.
    VAKO_RECORD_SOURCED_KEYS(FlightEntity, VAKO_FLIGHT_FIELDS)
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

#define VAKO_ALL_FLIGHT_FIELDS(F)        \
    F(QString, qv, nullptr)              \
    F(QString, flightId, nullptr)        \
    F(QString, model, nullptr)           \
    F(QString, tailNumber, nullptr)      \
    F(QString, departPlace, nullptr)     \
    F(QString, arrivalPlace, nullptr)    \
    F(QString, planStartTime, nullptr)   \
    F(QString, planEndTime, nullptr)     \
    F(QString, expectStartTime, nullptr) \
    F(QString, expectEndTime, nullptr)   \
    F(QString, delayReason, nullptr)     \
    F(QString, createDate, nullptr)

// A row class nothing saves, counts or reads.
struct AllFlightEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_ALL_FLIGHT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_ALL_FLIGHT_FIELDS)
};
