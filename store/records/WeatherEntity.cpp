#include "store/records/WeatherEntity.h"

QString _WeatherEntity::TableName()
{
    return QStringLiteral("weather_entity");
}

QStringList _WeatherEntity::Columns()
{
    return {
        QStringLiteral("weather_id"), QStringLiteral("weather_code"), QStringLiteral("weather_date"),
        QStringLiteral("city"),       QStringLiteral("condition"),    QStringLiteral("low_t"),
        QStringLiteral("high_t"),     QStringLiteral("create_date"),
    };
}

QList<_WeatherEntity> _WeatherEntity::Query(const QString &where)
{
    return queryByList<_WeatherEntity>(where);
}
