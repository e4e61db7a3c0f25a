#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One row of "flight_entity": a segment of a leg ("L/S", segid S+1), a leg's transfer row ("L/888") or
// totals row ("L/999"), or a flight-number suggestion ("m..."). Every value is text as the web service
// sent it; a property left null is stored as NULL.
struct FlightEntity {
    Q_GADGET
    Q_PROPERTY(QString legid MEMBER legid)
    Q_PROPERTY(QString segid MEMBER segid)
    Q_PROPERTY(QString qv MEMBER qv)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString model MEMBER model)
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString departPlace MEMBER departPlace)
    Q_PROPERTY(QString arrivalPlace MEMBER arrivalPlace)
    Q_PROPERTY(QString departCode MEMBER departCode)
    Q_PROPERTY(QString arrivalCode MEMBER arrivalCode)
    Q_PROPERTY(QString planStartTime MEMBER planStartTime)
    Q_PROPERTY(QString planEndTime MEMBER planEndTime)
    Q_PROPERTY(QString expectStartTime MEMBER expectStartTime)
    Q_PROPERTY(QString expectEndTime MEMBER expectEndTime)
    Q_PROPERTY(QString delayReason MEMBER delayReason)
    Q_PROPERTY(QString intOrDom MEMBER intOrDom)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString av MEMBER av)
    Q_PROPERTY(QString cnf MEMBER cnf)
    Q_PROPERTY(QString cap MEMBER cap)
    Q_PROPERTY(QString bdt MEMBER bdt)
    Q_PROPERTY(QString cct MEMBER cct)
    Q_PROPERTY(QString cit MEMBER cit)
    Q_PROPERTY(QString ckis MEMBER ckis)
    Q_PROPERTY(QString etd MEMBER etd)
    Q_PROPERTY(QString sta MEMBER sta)
    Q_PROPERTY(QString std MEMBER std)
    Q_PROPERTY(QString stand MEMBER stand)
    Q_PROPERTY(QString cabins MEMBER cabins)
    Q_PROPERTY(QString ts MEMBER ts)
    Q_PROPERTY(QString arc MEMBER arc)
    Q_PROPERTY(QString cki MEMBER cki)
    Q_PROPERTY(QString res MEMBER res)
    Q_PROPERTY(QString bwt MEMBER bwt)
    Q_PROPERTY(QString bag MEMBER bag)
    Q_PROPERTY(QString chd MEMBER chd)
    Q_PROPERTY(QString inf MEMBER inf)
    Q_PROPERTY(QString um MEMBER um)
    Q_PROPERTY(QString wch MEMBER wch)
    Q_PROPERTY(QString stcr MEMBER stcr)
    Q_PROPERTY(QString ubag MEMBER ubag)
    Q_PROPERTY(QString sbag MEMBER sbag)
    Q_PROPERTY(QString ubwt MEMBER ubwt)
    Q_PROPERTY(QString sa MEMBER sa)
    Q_PROPERTY(QString sb MEMBER sb)
    Q_PROPERTY(QString j MEMBER j)
    Q_PROPERTY(QString xcr MEMBER xcr)
    Q_PROPERTY(QString zcr MEMBER zcr)
    Q_PROPERTY(QString legfrom MEMBER legfrom)
    Q_PROPERTY(QString legto MEMBER legto)
    Q_PROPERTY(QString meta MEMBER meta)
    Q_PROPERTY(QString queryFltNbr MEMBER queryFltNbr)
    Q_PROPERTY(QString fltInfoHash MEMBER fltInfoHash)
    Q_PROPERTY(QString rtd MEMBER rtd)
    Q_PROPERTY(QString rta MEMBER rta)
    Q_PROPERTY(QString eta MEMBER eta)
    Q_PROPERTY(QString deptGate MEMBER deptGate)
    Q_PROPERTY(QString arrGate MEMBER arrGate)
public:
    QString legid;
    QString segid;
    QString qv;
    QString flightId;
    QString model;
    QString tailNumber;
    QString departPlace;
    QString arrivalPlace;
    QString departCode;
    QString arrivalCode;
    QString planStartTime;
    QString planEndTime;
    QString expectStartTime;
    QString expectEndTime;
    QString delayReason;
    QString intOrDom;
    QString createDate;
    QString av;
    QString cnf;
    QString cap;
    QString bdt;
    QString cct;
    QString cit;
    QString ckis;
    QString etd;
    QString sta;
    QString std;
    QString stand;
    QString cabins;
    QString ts;
    QString arc;
    QString cki;
    QString res;
    QString bwt;
    QString bag;
    QString chd;
    QString inf;
    QString um;
    QString wch;
    QString stcr;
    QString ubag;
    QString sbag;
    QString ubwt;
    QString sa;
    QString sb;
    QString j;
    QString xcr;
    QString zcr;
    QString legfrom;
    QString legto;
    QString meta;
    QString queryFltNbr;
    QString fltInfoHash;
    QString rtd;
    QString rta;
    QString eta;
    QString deptGate;
    QString arrGate;
};

// The flight model object every screen reads. Records come back by value; every property holds text
// ("" where the column was NULL).
class _FlightEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString legid MEMBER legid)
    Q_PROPERTY(QString segid MEMBER segid)
    Q_PROPERTY(QString qv MEMBER qv)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString model MEMBER model)
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString departPlace MEMBER departPlace)
    Q_PROPERTY(QString arrivalPlace MEMBER arrivalPlace)
    Q_PROPERTY(QString departCode MEMBER departCode)
    Q_PROPERTY(QString arrivalCode MEMBER arrivalCode)
    Q_PROPERTY(QString planStartTime MEMBER planStartTime)
    Q_PROPERTY(QString planEndTime MEMBER planEndTime)
    Q_PROPERTY(QString expectStartTime MEMBER expectStartTime)
    Q_PROPERTY(QString expectEndTime MEMBER expectEndTime)
    Q_PROPERTY(QString delayReason MEMBER delayReason)
    Q_PROPERTY(QString intOrDom MEMBER intOrDom)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString av MEMBER av)
    Q_PROPERTY(QString cnf MEMBER cnf)
    Q_PROPERTY(QString cap MEMBER cap)
    Q_PROPERTY(QString bdt MEMBER bdt)
    Q_PROPERTY(QString cct MEMBER cct)
    Q_PROPERTY(QString cit MEMBER cit)
    Q_PROPERTY(QString ckis MEMBER ckis)
    Q_PROPERTY(QString etd MEMBER etd)
    Q_PROPERTY(QString sta MEMBER sta)
    Q_PROPERTY(QString std MEMBER std)
    Q_PROPERTY(QString stand MEMBER stand)
    Q_PROPERTY(QString cabins MEMBER cabins)
    Q_PROPERTY(QString ts MEMBER ts)
    Q_PROPERTY(QString arc MEMBER arc)
    Q_PROPERTY(QString cki MEMBER cki)
    Q_PROPERTY(QString res MEMBER res)
    Q_PROPERTY(QString bwt MEMBER bwt)
    Q_PROPERTY(QString bag MEMBER bag)
    Q_PROPERTY(QString chd MEMBER chd)
    Q_PROPERTY(QString inf MEMBER inf)
    Q_PROPERTY(QString um MEMBER um)
    Q_PROPERTY(QString wch MEMBER wch)
    Q_PROPERTY(QString stcr MEMBER stcr)
    Q_PROPERTY(QString ubag MEMBER ubag)
    Q_PROPERTY(QString sbag MEMBER sbag)
    Q_PROPERTY(QString ubwt MEMBER ubwt)
    Q_PROPERTY(QString sa MEMBER sa)
    Q_PROPERTY(QString sb MEMBER sb)
    Q_PROPERTY(QString j MEMBER j)
    Q_PROPERTY(QString xcr MEMBER xcr)
    Q_PROPERTY(QString zcr MEMBER zcr)
    Q_PROPERTY(QString legfrom MEMBER legfrom)
    Q_PROPERTY(QString legto MEMBER legto)
    Q_PROPERTY(QString meta MEMBER meta)
    Q_PROPERTY(QString queryFltNbr MEMBER queryFltNbr)
    Q_PROPERTY(QString fltInfoHash MEMBER fltInfoHash)
    Q_PROPERTY(QString rtd MEMBER rtd)
    Q_PROPERTY(QString rta MEMBER rta)
    Q_PROPERTY(QString eta MEMBER eta)
    Q_PROPERTY(QString deptGate MEMBER deptGate)
    Q_PROPERTY(QString arrGate MEMBER arrGate)
public:
    QString legid;
    QString segid;
    QString qv;
    QString flightId;
    QString model;
    QString tailNumber;
    QString departPlace;
    QString arrivalPlace;
    QString departCode;
    QString arrivalCode;
    QString planStartTime;
    QString planEndTime;
    QString expectStartTime;
    QString expectEndTime;
    QString delayReason;
    QString intOrDom;
    QString createDate;
    QString av;
    QString cnf;
    QString cap;
    QString bdt;
    QString cct;
    QString cit;
    QString ckis;
    QString etd;
    QString sta;
    QString std;
    QString stand;
    QString cabins;
    QString ts;
    QString arc;
    QString cki;
    QString res;
    QString bwt;
    QString bag;
    QString chd;
    QString inf;
    QString um;
    QString wch;
    QString stcr;
    QString ubag;
    QString sbag;
    QString ubwt;
    QString sa;
    QString sb;
    QString j;
    QString xcr;
    QString zcr;
    QString legfrom;
    QString legto;
    QString meta;
    QString queryFltNbr;
    QString fltInfoHash;
    QString rtd;
    QString rta;
    QString eta;
    QString deptGate;
    QString arrGate;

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
    Q_PROPERTY(QString collectionTime MEMBER collectionTime)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString departCode MEMBER departCode)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString currentCount MEMBER currentCount)
    Q_PROPERTY(QString passengerCount MEMBER passengerCount)
    Q_PROPERTY(QString expectStartTime MEMBER expectStartTime)
    Q_PROPERTY(QString silverCount MEMBER silverCount)
    Q_PROPERTY(QString goldCount MEMBER goldCount)
    Q_PROPERTY(QString specialMealCount MEMBER specialMealCount)
    Q_PROPERTY(QString transitCount MEMBER transitCount)
    Q_PROPERTY(QString wheelchairCount MEMBER wheelchairCount)
    Q_PROPERTY(QString babyCount MEMBER babyCount)
    Q_PROPERTY(QString singleCount MEMBER singleCount)
    Q_PROPERTY(QString cipCount MEMBER cipCount)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString upgradePrice MEMBER upgradePrice)
public:
    QString collectionTime;
    QString flightId;
    QString departCode;
    QString status;
    QString currentCount;
    QString passengerCount;
    QString expectStartTime;
    QString silverCount;
    QString goldCount;
    QString specialMealCount;
    QString transitCount;
    QString wheelchairCount;
    QString babyCount;
    QString singleCount;
    QString cipCount;
    QString createDate;
    QString upgradePrice;

    QString GetStatusString() const;
};

class _FlightStatusEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString collectionTime MEMBER collectionTime)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString departCode MEMBER departCode)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString currentCount MEMBER currentCount)
    Q_PROPERTY(QString passengerCount MEMBER passengerCount)
    Q_PROPERTY(QString expectStartTime MEMBER expectStartTime)
    Q_PROPERTY(QString silverCount MEMBER silverCount)
    Q_PROPERTY(QString goldCount MEMBER goldCount)
    Q_PROPERTY(QString specialMealCount MEMBER specialMealCount)
    Q_PROPERTY(QString transitCount MEMBER transitCount)
    Q_PROPERTY(QString wheelchairCount MEMBER wheelchairCount)
    Q_PROPERTY(QString babyCount MEMBER babyCount)
    Q_PROPERTY(QString singleCount MEMBER singleCount)
    Q_PROPERTY(QString cipCount MEMBER cipCount)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString upgradePrice MEMBER upgradePrice)
public:
    QString collectionTime;
    QString flightId;
    QString departCode;
    QString status;
    QString currentCount;
    QString passengerCount;
    QString expectStartTime;
    QString silverCount;
    QString goldCount;
    QString specialMealCount;
    QString transitCount;
    QString wheelchairCount;
    QString babyCount;
    QString singleCount;
    QString cipCount;
    QString createDate;
    QString upgradePrice;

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
