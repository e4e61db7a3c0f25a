/*
 * Reads flight log entries from flight_record_entity through the shared list query; Columns()
 * builds its list from the type's metadata once and then reuses it.
 */
#include "store/records/FlightRecordEntity.h"

QList<_FlightRecordEntity> _FlightRecordEntity::Query(const QString &where)
{
    return queryByList<_FlightRecordEntity>(where);
}

QString _FlightRecordEntity::TableName()
{
    return QStringLiteral("flight_record_entity");
}

QStringList _FlightRecordEntity::Columns()
{
    // The field list's columns and the row key.
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}
