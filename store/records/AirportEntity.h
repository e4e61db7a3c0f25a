#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_AIRPORT_FIELDS(F)       \
    F(QString, aptName, "aptname")   \
    F(QString, cityName, "cityname") \
    F(QString, code3, "aptcode3")    \
    F(QString, code4, "aptcode4")    \
    F(QString, province, "province") \
    F(QString, country, "country")   \
    F(QString, descript, "info")     \
    F(QString, comment, "comment")   \
    F(QString, createDate, nullptr)

// One airport of the station list.
struct AirportEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_AIRPORT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_AIRPORT_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(AirportEntity, VAKO_AIRPORT_FIELDS)
};

// Read side of an airport.
class _AirportEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_AIRPORT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_AIRPORT_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_AirportEntity> Query(const QString &where = {});
};
