#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// A passenger's checked baggage from the customer profile, per passenger, flight and day.
struct PassengerBaggageEntity {
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString pieces MEMBER pieces)
    Q_PROPERTY(QString weight MEMBER weight)
    Q_PROPERTY(QString claimAirport MEMBER claimAirport)
    Q_PROPERTY(bool piecesSpec MEMBER piecesSpec)
    Q_PROPERTY(bool weightSpec MEMBER weightSpec)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString flightId MEMBER flightId)
public:
    QString psgId;
    QString pieces;
    QString weight;
    QString claimAirport;
    bool piecesSpec = false;
    bool weightSpec = false;
    QString createDate;
    QString flightId;
};

// Read side; the flags are YES only for the stored text "1".
class _PsgBaggage : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString pieces MEMBER pieces)
    Q_PROPERTY(QString weight MEMBER weight)
    Q_PROPERTY(QString claimAirport MEMBER claimAirport)
    Q_PROPERTY(bool piecesSpec MEMBER piecesSpec)
    Q_PROPERTY(bool weightSpec MEMBER weightSpec)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString flightId MEMBER flightId)
public:
    QString psgId;
    QString pieces;
    QString weight;
    QString claimAirport;
    bool piecesSpec = false;
    bool weightSpec = false;
    QString createDate;
    QString flightId;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_PsgBaggage> Query(const QString &where = {});
};
