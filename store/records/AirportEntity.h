#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One airport of the station list.
struct AirportEntity {
    Q_GADGET
    Q_PROPERTY(QString aptName MEMBER aptName)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(QString code3 MEMBER code3)
    Q_PROPERTY(QString code4 MEMBER code4)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QString descript MEMBER descript)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString aptName;
    QString cityName;
    QString code3;
    QString code4;
    QString province;
    QString country;
    QString descript;
    QString comment;
    QString createDate;
};

// Read side of an airport.
class _AirportEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString aptName MEMBER aptName)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(QString code3 MEMBER code3)
    Q_PROPERTY(QString code4 MEMBER code4)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QString descript MEMBER descript)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString aptName;
    QString cityName;
    QString code3;
    QString code4;
    QString province;
    QString country;
    QString descript;
    QString comment;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_AirportEntity> Query(const QString &where = {});
};
