/*
 * Gives the forecast read side its table name, a column list built once from its properties, and
 * queryByList row reads.
 */
#include "store/records/WeatherEntity.h"

QString _WeatherEntity::TableName()
{
    return QStringLiteral("weather_entity");
}

QStringList _WeatherEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_WeatherEntity> _WeatherEntity::Query(const QString &where)
{
    return queryByList<_WeatherEntity>(where);
}
