#include "store/records/PsgComplain.h"

#include "store/records/HistoryRecord.h"

QString _PsgComplain::TableName()
{
    return QStringLiteral("passenger_complain_entity");
}

QStringList _PsgComplain::Columns()
{
    return {
        QStringLiteral("psg_id"),     QStringLiteral("complain_description"), QStringLiteral("customer_requirement"),
        QStringLiteral("event_date"), QStringLiteral("event_date_specified"), QStringLiteral("create_date"),
    };
}

QList<_PsgComplain> _PsgComplain::Query(const QString &where)
{
    return HistoryRecord::query<_PsgComplain>(where);
}
