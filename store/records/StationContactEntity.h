#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One outstation contact (station manager) of the contacts table.
struct StationContactEntity {
    Q_GADGET
    Q_PROPERTY(QString airportName MEMBER airportName)
    Q_PROPERTY(QString airportCode MEMBER airportCode)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString region MEMBER region)
    Q_PROPERTY(QString linkman MEMBER linkman)
    Q_PROPERTY(QString tel MEMBER tel)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString airportName;
    QString airportCode;
    QString area;
    QString region;
    QString linkman;
    QString tel;
    QString address;
    QString comment;
    QString createDate;
};

// Read side of an outstation contact.
class _StationContactEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString airportName MEMBER airportName)
    Q_PROPERTY(QString airportCode MEMBER airportCode)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString region MEMBER region)
    Q_PROPERTY(QString linkman MEMBER linkman)
    Q_PROPERTY(QString tel MEMBER tel)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString airportName;
    QString airportCode;
    QString area;
    QString region;
    QString linkman;
    QString tel;
    QString address;
    QString comment;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_StationContactEntity> Query(const QString &where = {});
};
