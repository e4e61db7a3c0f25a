/*
 * Gives the outstation-contact read side its table name, a column list built once from its
 * properties, and queryByList row reads.
 */
#include "store/records/StationContactEntity.h"

QString _StationContactEntity::TableName()
{
    return QStringLiteral("station_contact_entity");
}

QStringList _StationContactEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_StationContactEntity> _StationContactEntity::Query(const QString &where)
{
    return queryByList<_StationContactEntity>(where);
}
