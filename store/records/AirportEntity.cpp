/*
 * Names the airport table, works out its column list once from the properties, and reads rows by
 * that list.
 */
#include "store/records/AirportEntity.h"

QString _AirportEntity::TableName()
{
    return QStringLiteral("airport_entity");
}

QStringList _AirportEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_AirportEntity> _AirportEntity::Query(const QString &where)
{
    return queryByList<_AirportEntity>(where);
}
