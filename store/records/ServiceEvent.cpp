/*
 * Gives the service-event read side its table name, a column list built once from its properties,
 * and HistoryRecord row queries.
 */
#include "store/records/ServiceEvent.h"

#include "store/records/HistoryRecord.h"

QString _ServiceEvent::TableName()
{
    return QStringLiteral("service_event_entity");
}

QStringList _ServiceEvent::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_ServiceEvent> _ServiceEvent::Query(const QString &where)
{
    return HistoryRecord::query<_ServiceEvent>(where);
}
