#include "store/records/PsgBaggage.h"

#include "store/records/HistoryRecord.h"

QString _PsgBaggage::TableName()
{
    return QStringLiteral("passenger_baggage_entity");
}

QStringList _PsgBaggage::Columns()
{
    return {
        QStringLiteral("psg_id"),        QStringLiteral("pieces"),      QStringLiteral("weight"),
        QStringLiteral("claim_airport"), QStringLiteral("pieces_spec"), QStringLiteral("weight_spec"),
        QStringLiteral("create_date"),   QStringLiteral("flight_id"),
    };
}

QList<_PsgBaggage> _PsgBaggage::Query(const QString &where)
{
    return HistoryRecord::query<_PsgBaggage>(where);
}
