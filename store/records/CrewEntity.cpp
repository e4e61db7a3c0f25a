/*
 * Names the crew table, works out its column list once from the properties, and reads rows by it.
 */
#include "store/records/CrewEntity.h"

QString _CrewEntity::TableName()
{
    return QStringLiteral("crew_entity");
}

QStringList _CrewEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_CrewEntity> _CrewEntity::Query(const QString &where)
{
    return queryByList<_CrewEntity>(where);
}
