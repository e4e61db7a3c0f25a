#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One seat-upgrade price of one cabin pair of one leg; amount as exact text.
struct SeatUpGradePrice {
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString fltDate MEMBER fltDate)
    Q_PROPERTY(QString depAirport MEMBER depAirport)
    Q_PROPERTY(QString arrAirport MEMBER arrAirport)
    Q_PROPERTY(QString groupId MEMBER groupId)
    Q_PROPERTY(QString currency MEMBER currency)
    Q_PROPERTY(QString orgCabin MEMBER orgCabin)
    Q_PROPERTY(QString desCabin MEMBER desCabin)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString fltDate;
    QString depAirport;
    QString arrAirport;
    QString groupId;
    QString currency;
    QString orgCabin;
    QString desCabin;
    QString amount;
    QString createDate;
};

// Read side of an upgrade price.
class _SeatUpGradePrice : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString fltDate MEMBER fltDate)
    Q_PROPERTY(QString depAirport MEMBER depAirport)
    Q_PROPERTY(QString arrAirport MEMBER arrAirport)
    Q_PROPERTY(QString groupId MEMBER groupId)
    Q_PROPERTY(QString currency MEMBER currency)
    Q_PROPERTY(QString orgCabin MEMBER orgCabin)
    Q_PROPERTY(QString desCabin MEMBER desCabin)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString fltDate;
    QString depAirport;
    QString arrAirport;
    QString groupId;
    QString currency;
    QString orgCabin;
    QString desCabin;
    QString amount;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_SeatUpGradePrice> Query(const QString &where = {});
};
