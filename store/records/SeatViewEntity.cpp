#include "store/records/SeatViewEntity.h"

QString _SeatViewEntity::TableName()
{
    return QStringLiteral("seat_view_entity");
}

QStringList _SeatViewEntity::Columns()
{
    return {
        QStringLiteral("flight_id"),
        QStringLiteral("seat_view"),
        QStringLiteral("create_date"),
    };
}

QList<_SeatViewEntity> _SeatViewEntity::Query(const QString &where)
{
    return queryByList<_SeatViewEntity>(where);
}
