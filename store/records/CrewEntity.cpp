#include "store/records/CrewEntity.h"

QString _CrewEntity::TableName()
{
    return QStringLiteral("crew_entity");
}

QStringList _CrewEntity::Columns()
{
    return {
        QStringLiteral("flight_id"),
        QStringLiteral("flt_date"),
        QStringLiteral("dep_airport"),
        QStringLiteral("arr_airport"),
        QStringLiteral("announcer_language"),
        QStringLiteral("announcer_language_ch"),
        QStringLiteral("announcer_level"),
        QStringLiteral("announcer_level_ch"),
        QStringLiteral("birthday"),
        QStringLiteral("crew_assign_id"),
        QStringLiteral("crew_id"),
        QStringLiteral("enter_date"),
        QStringLiteral("mobile_tel"),
        QStringLiteral("post"),
        QStringLiteral("post_ch"),
        QStringLiteral("sex"),
        QStringLiteral("sex_ch"),
        QStringLiteral("steward_code"),
        QStringLiteral("steward_level"),
        QStringLiteral("steward_name"),
        QStringLiteral("create_date"),
    };
}

QList<_CrewEntity> _CrewEntity::Query(const QString &where)
{
    return queryByList<_CrewEntity>(where);
}
