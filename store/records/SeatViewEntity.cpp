/*
 * Gives the seat-view read side its table name, a column list built once from its properties, and
 * queryByList row reads.
 */
#include "store/records/SeatViewEntity.h"

QString _SeatViewEntity::TableName()
{
    return QStringLiteral("seat_view_entity");
}

QStringList _SeatViewEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_SeatViewEntity> _SeatViewEntity::Query(const QString &where)
{
    return queryByList<_SeatViewEntity>(where);
}
