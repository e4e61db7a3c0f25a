#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_STATION_CONTACT_FIELDS(F) \
    F(QString, airportName, "apt")     \
    F(QString, airportCode, "aptcode") \
    F(QString, area, "area")           \
    F(QString, region, "region")       \
    F(QString, linkman, "contact0")    \
    F(QString, tel, "tele0")           \
    F(QString, address, "address")     \
    F(QString, comment, "comment")     \
    F(QString, createDate, nullptr)

// One outstation contact (station manager) of the contacts table.
struct StationContactEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_STATION_CONTACT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_STATION_CONTACT_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(StationContactEntity, VAKO_STATION_CONTACT_FIELDS)
};

// Read side of an outstation contact.
class _StationContactEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_STATION_CONTACT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_STATION_CONTACT_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_StationContactEntity> Query(const QString &where = {});
};
