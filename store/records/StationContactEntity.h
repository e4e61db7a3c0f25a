#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_STATION_CONTACT_FIELDS(F) \
    F(QString, airportName, nullptr) \
    F(QString, airportCode, nullptr) \
    F(QString, area, nullptr)        \
    F(QString, region, nullptr)      \
    F(QString, linkman, nullptr)     \
    F(QString, tel, nullptr)         \
    F(QString, address, nullptr)     \
    F(QString, comment, nullptr)     \
    F(QString, createDate, nullptr)

// One outstation contact (station manager) of the contacts table.
struct StationContactEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_STATION_CONTACT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_STATION_CONTACT_FIELDS)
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
