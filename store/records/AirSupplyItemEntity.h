#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_AIR_SUPPLY_ITEM_FIELDS(F) \
    F(QString, invId, nullptr)      \
    F(QString, matCode, nullptr)    \
    F(QString, matNum, nullptr)     \
    F(QString, matName, nullptr)    \
    F(QString, matUnit, nullptr)    \
    F(QString, matPrice, nullptr)   \
    F(QString, matMount, nullptr)   \
    F(QString, stockNum, nullptr)   \
    F(QString, chaNum, nullptr)     \
    F(QString, standNum, nullptr)   \
    F(QString, packNum, nullptr)    \
    F(QString, packUnit, nullptr)   \
    F(QString, recNum, nullptr)     \
    F(QString, recNumOd, nullptr)   \
    F(QString, proNum, nullptr)     \
    F(QString, createDate, nullptr)

// One item of a supply sheet; proNum holds the per-cabin quantities as compact JSON text.
struct AirSupplyItemEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_AIR_SUPPLY_ITEM_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_AIR_SUPPLY_ITEM_FIELDS)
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
