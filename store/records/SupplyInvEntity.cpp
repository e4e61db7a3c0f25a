/*
 * Gives the supply-sheet read side its table name, a property-to-column mapping and columns, both
 * rebuilt on each call, and mapping-driven queries.
 */
#include "store/records/SupplyInvEntity.h"

QString _SupplyInvEntity::TableName()
{
    return QStringLiteral("supply_inv_entity");
}

QMap<QString, QString> _SupplyInvEntity::Mapping()
{
    return mappingOf(staticMetaObject);
}

QStringList _SupplyInvEntity::Columns()
{
    return mappedColumns(staticMetaObject);
}

QList<_SupplyInvEntity> _SupplyInvEntity::Query(const QString &where)
{
    return queryByMapping<_SupplyInvEntity>(where);
}
