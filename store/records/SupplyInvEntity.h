#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_SUPPLY_INV_FIELDS(F)   \
    F(QString, dbid, nullptr)       \
    F(QString, cmpCode, "CmpCode")  \
    F(QString, cmpName, "CmpName")  \
    F(QString, proCode, "ProCode")  \
    F(QString, disDate, "DisDate")  \
    F(QString, segment, "Segment")  \
    F(QString, depict, "Depict")    \
    F(QString, recUser, "RecUser")  \
    F(QString, flightNbr, nullptr)  \
    F(QString, createDate, nullptr)

// One supply sheet for one flight and segment; its items carry dbid as inv_id.
struct SupplyInvEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SUPPLY_INV_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SUPPLY_INV_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(SupplyInvEntity, VAKO_SUPPLY_INV_FIELDS)
};

// Read side of a supply sheet; also a plain value object of the supplies screens.
class _SupplyInvEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SUPPLY_INV_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SUPPLY_INV_FIELDS)

    static QString TableName();
    // Mapping-driven: property name -> column by the naming rule.
    static QMap<QString, QString> Mapping();
    static QStringList Columns();
    static QList<_SupplyInvEntity> Query(const QString &where = {});
};
