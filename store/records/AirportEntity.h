#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_AIRPORT_FIELDS(F)      \
    F(QString, aptName, nullptr)    \
    F(QString, cityName, nullptr)   \
    F(QString, code3, nullptr)      \
    F(QString, code4, nullptr)      \
    F(QString, province, nullptr)   \
    F(QString, country, nullptr)    \
    F(QString, descript, nullptr)   \
    F(QString, comment, nullptr)    \
    F(QString, createDate, nullptr)

// One airport of the station list.
struct AirportEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_AIRPORT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_AIRPORT_FIELDS)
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
