#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"
#include "store/records/PassengerFields.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One passenger on one segment of one flight day: a row of "passenger_entity", whose columns keep the
// passenger system's field names. Records are value types; a record is a snapshot taken by Query().
//
// Stored fields (written once, in PassengerFields.h) are public members named like their columns ("PA" is
// `pa`); derived flags are set by Query(); aliases are read-only copies taken by makeAlias() when the record
// is read (changing a stored field later leaves its alias as it was); `transit` is a copy of Outbound that
// screens may change.
// Every property can be read by name through the meta-object (sorting by "seatNo", "boardingNo", ...).
class _PassengerEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_TEXT_FIELDS)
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
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_TEXT_FIELDS)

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
    // The 131 columns Query() reads (all but create_date), in the order it selects them.
    static QStringList Columns();
    static QList<_PassengerEntity> Query(const QString &where = {});
    // The records of a condition that does not sort, in seat order: what Query(where + " order by SeatNbr")
    // answers, ties included, sorted here rather than by SQLite (which would copy every row's 131 columns
    // into its sorter and read them back), so that the rows can be read as SQLite makes them.
    static QList<_PassengerEntity> QueryBySeat(const QString &where);
    // Seat numbers of the matching rows, blanks trimmed, in row order.
    static QStringList QuerySeats(const QString &where = {});
    // Highest boarding number of the matching rows (compared as integers, "BN" removed); 0 when none.
    static int getMaxBn(const QString &where = {});
    // The boarding number of a stored BnNbr text as getMaxBn reads it ("BN" removed, leading digits).
    static int maxBnOf(const QString &bnNbr);
    // The highest of these texts' boarding numbers; 0 for none.
    static int maxBnOf(const QStringList &bnNbrs);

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

// Lists of a wide flight grow without moving their records one by one (a record is texts and flags).
Q_DECLARE_TYPEINFO(_PassengerEntity, Q_RELOCATABLE_TYPE);

// No write-side class: the table is created and written only by the import's own statements.
