/*
 * Names the supply-item table and works out its column map and column list from the properties
 * anew on each call; Query reads rows through that map.
 */
#include "store/records/AirSupplyItemEntity.h"

QString _AirSupplyItemEntity::TableName()
{
    return QStringLiteral("air_supply_item_entity");
}

QMap<QString, QString> _AirSupplyItemEntity::Mapping()
{
    return mappingOf(staticMetaObject);
}

QStringList _AirSupplyItemEntity::Columns()
{
    return mappedColumns(staticMetaObject);
}

QList<_AirSupplyItemEntity> _AirSupplyItemEntity::Query(const QString &where)
{
    return queryByMapping<_AirSupplyItemEntity>(where);
}
