#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_WEATHER_FIELDS(F)       \
    F(QString, weatherId, nullptr)   \
    F(QString, weatherCode, nullptr) \
    F(QString, weatherDate, nullptr) \
    F(QString, city, nullptr)        \
    F(QString, condition, nullptr)   \
    F(QString, lowT, nullptr)        \
    F(QString, highT, nullptr)       \
    F(QString, createDate, nullptr)

// One city forecast for one day ("yyyyMMdd" in weatherDate).
struct WeatherEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_WEATHER_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_WEATHER_FIELDS)
};

// Read side of a city forecast.
class _WeatherEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_WEATHER_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_WEATHER_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_WeatherEntity> Query(const QString &where = {});
};
