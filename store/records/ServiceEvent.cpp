#include "store/records/ServiceEvent.h"

#include "store/records/HistoryRecord.h"

QString _ServiceEvent::TableName()
{
    return QStringLiteral("service_event_entity");
}

QStringList _ServiceEvent::Columns()
{
    return {
        QStringLiteral("psg_id"),
        QStringLiteral("prm_flight_number"),
        QStringLiteral("departure_date"),
        QStringLiteral("event_reference"),
        QStringLiteral("event_date"),
        QStringLiteral("created_system"),
        QStringLiteral("event_type"),
        QStringLiteral("event_status"),
        QStringLiteral("event_severity"),
        QStringLiteral("event_description"),
        QStringLiteral("event_record_date"),
        QStringLiteral("handler_result"),
        QStringLiteral("create_date"),
    };
}

QList<_ServiceEvent> _ServiceEvent::Query(const QString &where)
{
    return HistoryRecord::query<_ServiceEvent>(where);
}
