#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_WEATHER_FIELDS(F)         \
    F(QString, weatherId, "id")        \
    F(QString, weatherCode, "cde3")    \
    F(QString, weatherDate, "foreday") \
    F(QString, city, "city_chinese")   \
    F(QString, condition, "condition") \
    F(QString, lowT, "t_low")          \
    F(QString, highT, "t_high")        \
    F(QString, createDate, nullptr)

// One city forecast for one day ("yyyyMMdd" in weatherDate).
struct WeatherEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_WEATHER_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_WEATHER_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(WeatherEntity, VAKO_WEATHER_FIELDS)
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
