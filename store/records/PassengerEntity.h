#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One passenger on one segment of one flight day: a row of "passenger_entity", whose columns keep the
// passenger system's field names. Records are value types; a record is a snapshot taken by Query().
//
// Stored fields are public members named like their columns ("PA" is `pa`); derived flags are set by
// Query(); aliases are read-only copies taken by makeAlias() when the record is read (changing a stored
// field later leaves its alias as it was); `transit` is a copy of Outbound that screens may change.
// Every property can be read by name through the meta-object (sorting by "seatNo", "boardingNo", ...).
class _PassengerEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString create_date MEMBER create_date)
    Q_PROPERTY(QString flight_id MEMBER flight_id)
    Q_PROPERTY(QString flight_date MEMBER flight_date)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Code MEMBER Code)
    Q_PROPERTY(QString CNIN MEMBER CNIN)
    Q_PROPERTY(QString PartyNbr MEMBER PartyNbr)
    Q_PROPERTY(QString BnNbr MEMBER BnNbr)
    Q_PROPERTY(QString CkiApt MEMBER CkiApt)
    Q_PROPERTY(QString PNR MEMBER PNR)
    Q_PROPERTY(QString PNR_CRS MEMBER PNR_CRS)
    Q_PROPERTY(QString Gender MEMBER Gender)
    Q_PROPERTY(QString FOID MEMBER FOID)
    Q_PROPERTY(QString FOID_Type MEMBER FOID_Type)
    Q_PROPERTY(QString TKNE MEMBER TKNE)
    Q_PROPERTY(QString PSPT MEMBER PSPT)
    Q_PROPERTY(QString PSPT_Nation MEMBER PSPT_Nation)
    Q_PROPERTY(QString PSPT_Birth MEMBER PSPT_Birth)
    Q_PROPERTY(QString IsFF MEMBER IsFF)
    Q_PROPERTY(QString FFNo MEMBER FFNo)
    Q_PROPERTY(QString FFAirline MEMBER FFAirline)
    Q_PROPERTY(QString FFPoint MEMBER FFPoint)
    Q_PROPERTY(QString FFType MEMBER FFType)
    Q_PROPERTY(QString FFFlag MEMBER FFFlag)
    Q_PROPERTY(QString IsFR MEMBER IsFR)
    Q_PROPERTY(QString FRNo MEMBER FRNo)
    Q_PROPERTY(QString FRAirline MEMBER FRAirline)
    Q_PROPERTY(QString FRType MEMBER FRType)
    Q_PROPERTY(QString FRFlag MEMBER FRFlag)
    Q_PROPERTY(QString BAG_PC MEMBER BAG_PC)
    Q_PROPERTY(QString BAG_WT MEMBER BAG_WT)
    Q_PROPERTY(QString AVIH_PC MEMBER AVIH_PC)
    Q_PROPERTY(QString AVIH_WT MEMBER AVIH_WT)
    Q_PROPERTY(QString FBA MEMBER FBA)
    Q_PROPERTY(QString FBAUnit MEMBER FBAUnit)
    Q_PROPERTY(QString BAGTAG MEMBER BAGTAG)
    Q_PROPERTY(QString IsCUSS MEMBER IsCUSS)
    Q_PROPERTY(QString IsSTSP MEMBER IsSTSP)
    Q_PROPERTY(QString IsCIP MEMBER IsCIP)
    Q_PROPERTY(QString IsVIP MEMBER IsVIP)
    Q_PROPERTY(QString IsVIPAcp MEMBER IsVIPAcp)
    Q_PROPERTY(QString IsWithINF MEMBER IsWithINF)
    Q_PROPERTY(QString IsINF MEMBER IsINF)
    Q_PROPERTY(QString IsINFS MEMBER IsINFS)
    Q_PROPERTY(QString INFName MEMBER INFName)
    Q_PROPERTY(QString INFTKNE MEMBER INFTKNE)
    Q_PROPERTY(QString INFAge MEMBER INFAge)
    Q_PROPERTY(QString INFNbr MEMBER INFNbr)
    Q_PROPERTY(QString IsCHD MEMBER IsCHD)
    Q_PROPERTY(QString IsUM MEMBER IsUM)
    Q_PROPERTY(QString IsSTCR MEMBER IsSTCR)
    Q_PROPERTY(QString IsACS MEMBER IsACS)
    Q_PROPERTY(QString IsADSR MEMBER IsADSR)
    Q_PROPERTY(QString IsAPI MEMBER IsAPI)
    Q_PROPERTY(QString IsASR MEMBER IsASR)
    Q_PROPERTY(QString IsBLND MEMBER IsBLND)
    Q_PROPERTY(QString IsBSCT MEMBER IsBSCT)
    Q_PROPERTY(QString IsCBBG MEMBER IsCBBG)
    Q_PROPERTY(QString IsDEAF MEMBER IsDEAF)
    Q_PROPERTY(QString IsDEPA MEMBER IsDEPA)
    Q_PROPERTY(QString IsDEPU MEMBER IsDEPU)
    Q_PROPERTY(QString IsWEAP MEMBER IsWEAP)
    Q_PROPERTY(QString IsFIM MEMBER IsFIM)
    Q_PROPERTY(QString IsEDI MEMBER IsEDI)
    Q_PROPERTY(QString EXST MEMBER EXST)
    Q_PROPERTY(QString IsNREC MEMBER IsNREC)
    Q_PROPERTY(QString IsNRS MEMBER IsNRS)
    Q_PROPERTY(QString PAD MEMBER PAD)
    Q_PROPERTY(QString IsURES MEMBER IsURES)
    Q_PROPERTY(QString IsIDOCS MEMBER IsIDOCS)
    Q_PROPERTY(QString R MEMBER R)
    Q_PROPERTY(QString OSR MEMBER OSR)
    Q_PROPERTY(QString SNR MEMBER SNR)
    Q_PROPERTY(QString UPG MEMBER UPG)
    Q_PROPERTY(QString PUPG MEMBER PUPG)
    Q_PROPERTY(QString DNG MEMBER DNG)
    Q_PROPERTY(QString PDNG MEMBER PDNG)
    Q_PROPERTY(QString MCO MEMBER MCO)
    Q_PROPERTY(QString WCH MEMBER WCH)
    Q_PROPERTY(QString IsSA MEMBER IsSA)
    Q_PROPERTY(QString SIP MEMBER SIP)
    Q_PROPERTY(QString PETC_PC MEMBER PETC_PC)
    Q_PROPERTY(QString PETC_WT MEMBER PETC_WT)
    Q_PROPERTY(QString SP MEMBER SP)
    Q_PROPERTY(QString SP_Airline MEMBER SP_Airline)
    Q_PROPERTY(QString SPML MEMBER SPML)
    Q_PROPERTY(QString SPML_RES MEMBER SPML_RES)
    Q_PROPERTY(QString SPML_CNT MEMBER SPML_CNT)
    Q_PROPERTY(QString MFltNbr MEMBER MFltNbr)
    Q_PROPERTY(QString MClass MEMBER MClass)
    Q_PROPERTY(QString CTC MEMBER CTC)
    Q_PROPERTY(QString PSM MEMBER PSM)
    Q_PROPERTY(QString MSG MEMBER MSG)
    Q_PROPERTY(QString PIL MEMBER PIL)
    Q_PROPERTY(QString PCTC MEMBER PCTC)
    Q_PROPERTY(QString Inbound MEMBER Inbound)
    Q_PROPERTY(QString XInbound MEMBER XInbound)
    Q_PROPERTY(QString Outbound MEMBER Outbound)
    Q_PROPERTY(QString XOutbound MEMBER XOutbound)
    Q_PROPERTY(QString AcceptAgent MEMBER AcceptAgent)
    Q_PROPERTY(QString AcceptPID MEMBER AcceptPID)
    Q_PROPERTY(QString AcceptTime MEMBER AcceptTime)
    Q_PROPERTY(QString UpdateTime MEMBER UpdateTime)
    Q_PROPERTY(QString Remark MEMBER Remark)
    Q_PROPERTY(QString DCP MEMBER DCP)
    Q_PROPERTY(QString DepApt MEMBER DepApt)
    Q_PROPERTY(QString ArrApt MEMBER ArrApt)
    Q_PROPERTY(QString SeatNbr MEMBER SeatNbr)
    Q_PROPERTY(QString Class MEMBER Class)
    Q_PROPERTY(QString BDS MEMBER BDS)
    Q_PROPERTY(QString IsBDay MEMBER IsBDay)
    Q_PROPERTY(QString WithECIF MEMBER WithECIF)
    Q_PROPERTY(QString DepCity MEMBER DepCity)
    Q_PROPERTY(QString ArrCity MEMBER ArrCity)
    Q_PROPERTY(QString PsgCTC MEMBER PsgCTC)
    Q_PROPERTY(QString IsDCP MEMBER IsDCP)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString STSP MEMBER STSP)
    Q_PROPERTY(QString STSPOwner MEMBER STSPOwner)
    Q_PROPERTY(QString queryFltNbr MEMBER queryFltNbr)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString TS MEMBER TS)
    Q_PROPERTY(QString IsWEB MEMBER IsWEB)
    Q_PROPERTY(QString IsRFW MEMBER IsRFW)
    Q_PROPERTY(QString IsMOB MEMBER IsMOB)
    Q_PROPERTY(QString IsMAAS MEMBER IsMAAS)
    Q_PROPERTY(QString pa MEMBER pa)
    Q_PROPERTY(bool isCip MEMBER isCip)
    Q_PROPERTY(bool isChild MEMBER isChild)
    Q_PROPERTY(bool isSingle MEMBER isSingle)
    Q_PROPERTY(bool isBaby MEMBER isBaby)
    Q_PROPERTY(bool isBirthday MEMBER isBirthday)
    Q_PROPERTY(bool hasPrefer MEMBER hasPrefer)
    Q_PROPERTY(bool hasBaggage MEMBER hasBaggage)
    Q_PROPERTY(bool hasComplain MEMBER hasComplain)
    Q_PROPERTY(bool hasEvent MEMBER hasEvent)
    Q_PROPERTY(bool isRecommended MEMBER isRecommended)
    Q_PROPERTY(bool isDcp MEMBER isDcp)
    Q_PROPERTY(QString code READ code)
    Q_PROPERTY(QString flightId READ flightId)
    Q_PROPERTY(QString flightDate READ flightDate)
    Q_PROPERTY(QString departCity READ departCity)
    Q_PROPERTY(QString arrivalCity READ arrivalCity)
    Q_PROPERTY(QString chineseName READ chineseName)
    Q_PROPERTY(QString passengerName READ passengerName)
    Q_PROPERTY(QString gender READ gender)
    Q_PROPERTY(QString passengerId READ passengerId)
    Q_PROPERTY(QString passengerTel READ passengerTel)
    Q_PROPERTY(QString seatNo READ seatNo)
    Q_PROPERTY(QString cabin READ cabin)
    Q_PROPERTY(QString boardingNo READ boardingNo)
    Q_PROPERTY(QString specialMealCode READ specialMealCode)
    Q_PROPERTY(QString ffNo READ ffNo)
    Q_PROPERTY(QString ffPoint READ ffPoint)
    Q_PROPERTY(QString ffType READ ffType)
    Q_PROPERTY(QString ffAirline READ ffAirline)
    Q_PROPERTY(QString wheelchair READ wheelchair)
    Q_PROPERTY(QString stretcher READ stretcher)
    Q_PROPERTY(QString dtime READ dtime)
    Q_PROPERTY(QString tkne READ tkne)
    Q_PROPERTY(QString stsp READ stsp)
    Q_PROPERTY(QString stspOwner READ stspOwner)
    Q_PROPERTY(QString departCityCode READ departCityCode)
    Q_PROPERTY(QString arrivalCityCode READ arrivalCityCode)
    Q_PROPERTY(QString vip READ vip)
    Q_PROPERTY(QString createDate READ createDate)
    Q_PROPERTY(QString transit MEMBER transit)
    Q_PROPERTY(QString weibo READ weibo)
public:
    QString create_date;
    QString flight_id;
    QString flight_date;
    QString Name;
    QString Code;
    QString CNIN;
    QString PartyNbr;
    QString BnNbr;
    QString CkiApt;
    QString PNR;
    QString PNR_CRS;
    QString Gender;
    QString FOID;
    QString FOID_Type;
    QString TKNE;
    QString PSPT;
    QString PSPT_Nation;
    QString PSPT_Birth;
    QString IsFF;
    QString FFNo;
    QString FFAirline;
    QString FFPoint;
    QString FFType;
    QString FFFlag;
    QString IsFR;
    QString FRNo;
    QString FRAirline;
    QString FRType;
    QString FRFlag;
    QString BAG_PC;
    QString BAG_WT;
    QString AVIH_PC;
    QString AVIH_WT;
    QString FBA;
    QString FBAUnit;
    QString BAGTAG;
    QString IsCUSS;
    QString IsSTSP;
    QString IsCIP;
    QString IsVIP;
    QString IsVIPAcp;
    QString IsWithINF;
    QString IsINF;
    QString IsINFS;
    QString INFName;
    QString INFTKNE;
    QString INFAge;
    QString INFNbr;
    QString IsCHD;
    QString IsUM;
    QString IsSTCR;
    QString IsACS;
    QString IsADSR;
    QString IsAPI;
    QString IsASR;
    QString IsBLND;
    QString IsBSCT;
    QString IsCBBG;
    QString IsDEAF;
    QString IsDEPA;
    QString IsDEPU;
    QString IsWEAP;
    QString IsFIM;
    QString IsEDI;
    QString EXST;
    QString IsNREC;
    QString IsNRS;
    QString PAD;
    QString IsURES;
    QString IsIDOCS;
    QString R;
    QString OSR;
    QString SNR;
    QString UPG;
    QString PUPG;
    QString DNG;
    QString PDNG;
    QString MCO;
    QString WCH;
    QString IsSA;
    QString SIP;
    QString PETC_PC;
    QString PETC_WT;
    QString SP;
    QString SP_Airline;
    QString SPML;
    QString SPML_RES;
    QString SPML_CNT;
    QString MFltNbr;
    QString MClass;
    QString CTC;
    QString PSM;
    QString MSG;
    QString PIL;
    QString PCTC;
    QString Inbound;
    QString XInbound;
    QString Outbound;
    QString XOutbound;
    QString AcceptAgent;
    QString AcceptPID;
    QString AcceptTime;
    QString UpdateTime;
    QString Remark;
    QString DCP;
    QString DepApt;
    QString ArrApt;
    QString SeatNbr;
    QString Class;
    QString BDS;
    QString IsBDay;
    QString WithECIF;
    QString DepCity;
    QString ArrCity;
    QString PsgCTC;
    QString IsDCP;
    QString email;
    QString STSP;
    QString STSPOwner;
    QString queryFltNbr;
    QString ID;
    QString TS;
    QString IsWEB;
    QString IsRFW;
    QString IsMOB;
    QString IsMAAS;
    QString pa;

    bool isCip = false;
    bool isChild = false;
    bool isSingle = false;
    bool isBaby = false;
    bool isBirthday = false;
    bool hasPrefer = false;
    bool hasBaggage = false;
    bool hasComplain = false;
    bool hasEvent = false;
    bool isRecommended = false;
    bool isDcp = false;

    QString transit;

    // The statement that creates the table when the store has none.
    static QString CreateTableSql();
    static QString TableName();
    // The 131 columns Query() reads (all but create_date), in the order the imports rely on.
    static QStringList Columns();
    static QList<_PassengerEntity> Query(const QString &where = {});
    // Seat numbers of the matching rows, blanks trimmed, in row order.
    static QStringList QuerySeats(const QString &where = {});
    // Highest boarding number of the matching rows (compared as text, "BN" removed); 0 when none.
    static int getMaxBn(const QString &where = {});
    // The boarding number of a stored BnNbr text as getMaxBn reads it ("BN" removed, leading digits).
    static int maxBnOf(const QString &bnNbr);

    void makeAlias();
    // Rewrites the given columns of every row whose Code equals the key; the record itself is unchanged.
    bool UpdateInfo(const QMap<QString, QString> &keyAndValues, const QString &pKey) const;

    // Display helpers (PassengerDisplay.cpp).
    QString GetGenderText() const;
    // "♂", "♀", "" for "未知", null for any other gender text.
    QString GetGenderSymbol() const;
    QString GetChineseLastName() const;
    QString GetSpecailMealName() const;
    QString GetCabinClass() const;
    // Null when email is null.
    QString GetEmail() const;
    QString weibo() const;

    QString code() const { return m_code; }
    QString flightId() const { return m_flightId; }
    QString flightDate() const { return m_flightDate; }
    QString departCity() const { return m_departCity; }
    QString arrivalCity() const { return m_arrivalCity; }
    QString chineseName() const { return m_chineseName; }
    QString passengerName() const { return m_passengerName; }
    QString gender() const { return m_gender; }
    QString passengerId() const { return m_passengerId; }
    QString passengerTel() const { return m_passengerTel; }
    QString seatNo() const { return m_seatNo; }
    QString cabin() const { return m_cabin; }
    QString boardingNo() const { return m_boardingNo; }
    QString specialMealCode() const { return m_specialMealCode; }
    QString ffNo() const { return m_ffNo; }
    QString ffPoint() const { return m_ffPoint; }
    QString ffType() const { return m_ffType; }
    QString ffAirline() const { return m_ffAirline; }
    QString wheelchair() const { return m_wheelchair; }
    QString stretcher() const { return m_stretcher; }
    QString dtime() const { return m_dtime; }
    QString tkne() const { return m_tkne; }
    QString stsp() const { return m_stsp; }
    QString stspOwner() const { return m_stspOwner; }
    QString departCityCode() const { return m_departCityCode; }
    QString arrivalCityCode() const { return m_arrivalCityCode; }
    QString vip() const { return m_vip; }
    QString createDate() const { return m_createDate; }

private:
    QString m_code;
    QString m_flightId;
    QString m_flightDate;
    QString m_departCity;
    QString m_arrivalCity;
    QString m_chineseName;
    QString m_passengerName;
    QString m_gender;
    QString m_passengerId;
    QString m_passengerTel;
    QString m_seatNo;
    QString m_cabin;
    QString m_boardingNo;
    QString m_specialMealCode;
    QString m_ffNo;
    QString m_ffPoint;
    QString m_ffType;
    QString m_ffAirline;
    QString m_wheelchair;
    QString m_stretcher;
    QString m_dtime;
    QString m_tkne;
    QString m_stsp;
    QString m_stspOwner;
    QString m_departCityCode;
    QString m_arrivalCityCode;
    QString m_vip;
    QString m_createDate;
};

// No write-side class: the table is created and written only by the import's own statements.
