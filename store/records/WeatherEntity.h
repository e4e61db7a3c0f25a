#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One city forecast for one day ("yyyyMMdd" in weatherDate).
struct WeatherEntity {
    Q_GADGET
    Q_PROPERTY(QString weatherId MEMBER weatherId)
    Q_PROPERTY(QString weatherCode MEMBER weatherCode)
    Q_PROPERTY(QString weatherDate MEMBER weatherDate)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(QString lowT MEMBER lowT)
    Q_PROPERTY(QString highT MEMBER highT)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString weatherId;
    QString weatherCode;
    QString weatherDate;
    QString city;
    QString condition;
    QString lowT;
    QString highT;
    QString createDate;
};

// Read side of a city forecast.
class _WeatherEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString weatherId MEMBER weatherId)
    Q_PROPERTY(QString weatherCode MEMBER weatherCode)
    Q_PROPERTY(QString weatherDate MEMBER weatherDate)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(QString lowT MEMBER lowT)
    Q_PROPERTY(QString highT MEMBER highT)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString weatherId;
    QString weatherCode;
    QString weatherDate;
    QString city;
    QString condition;
    QString lowT;
    QString highT;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_WeatherEntity> Query(const QString &where = {});
};
