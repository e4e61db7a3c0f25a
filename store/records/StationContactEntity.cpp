#include "store/records/StationContactEntity.h"

QString _StationContactEntity::TableName()
{
    return QStringLiteral("station_contact_entity");
}

QStringList _StationContactEntity::Columns()
{
    return {
        QStringLiteral("airport_name"), QStringLiteral("airport_code"), QStringLiteral("area"),
        QStringLiteral("region"),       QStringLiteral("linkman"),      QStringLiteral("tel"),
        QStringLiteral("address"),      QStringLiteral("comment"),      QStringLiteral("create_date"),
    };
}

QList<_StationContactEntity> _StationContactEntity::Query(const QString &where)
{
    return queryByList<_StationContactEntity>(where);
}
