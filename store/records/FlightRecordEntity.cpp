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
    return {QStringLiteral("content"), QStringLiteral("create_date_time"), QStringLiteral("create_date"),
            QStringLiteral("flight_no"), QStringLiteral("pk")};
}
