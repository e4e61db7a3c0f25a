#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_AIR_SUPPLY_ITEM_FIELDS(F) \
    F(QString, invId, nullptr)         \
    F(QString, matCode, "MatCode")     \
    F(QString, matNum, "MatNum")       \
    F(QString, matName, "MatName")     \
    F(QString, matUnit, "MatUnit")     \
    F(QString, matPrice, "MatPrice")   \
    F(QString, matMount, "MatMount")   \
    F(QString, stockNum, "StockNum")   \
    F(QString, chaNum, "ChaNum")       \
    F(QString, standNum, "StandNum")   \
    F(QString, packNum, "PackNum")     \
    F(QString, packUnit, "PackUnit")   \
    F(QString, recNum, "RecNum")       \
    F(QString, recNumOd, "RecNum_OD")  \
    F(QString, proNum, nullptr)        \
    F(QString, createDate, nullptr)

// One item of a supply sheet; proNum holds the per-cabin quantities as compact JSON text.
struct AirSupplyItemEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_AIR_SUPPLY_ITEM_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_AIR_SUPPLY_ITEM_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(AirSupplyItemEntity, VAKO_AIR_SUPPLY_ITEM_FIELDS)
};

// Read side of a supply item; the supplies screens copy its properties by name.
class _AirSupplyItemEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_AIR_SUPPLY_ITEM_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_AIR_SUPPLY_ITEM_FIELDS)

    static QString TableName();
    // Mapping-driven: property name -> column by the naming rule.
    static QMap<QString, QString> Mapping();
    static QStringList Columns();
    static QList<_AirSupplyItemEntity> Query(const QString &where = {});
};
