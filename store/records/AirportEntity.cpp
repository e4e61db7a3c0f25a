#include "store/records/AirportEntity.h"

QString _AirportEntity::TableName()
{
    return QStringLiteral("airport_entity");
}

QStringList _AirportEntity::Columns()
{
    return {
        QStringLiteral("apt_name"), QStringLiteral("city_name"), QStringLiteral("code_3"),
        QStringLiteral("code_4"),   QStringLiteral("province"),  QStringLiteral("country"),
        QStringLiteral("descript"), QStringLiteral("comment"),   QStringLiteral("create_date"),
    };
}

QList<_AirportEntity> _AirportEntity::Query(const QString &where)
{
    return queryByList<_AirportEntity>(where);
}
