/*
 * Gives the baggage read side its table name, a column list built once from its properties, and
 * row queries through HistoryRecord.
 */
#include "store/records/PsgBaggage.h"

#include "store/records/HistoryRecord.h"

QString _PsgBaggage::TableName()
{
    return QStringLiteral("passenger_baggage_entity");
}

QStringList _PsgBaggage::Columns()
{
    // Built on the first call only; a function-local static is initialised once, even when several
    // threads call at the same time.
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_PsgBaggage> _PsgBaggage::Query(const QString &where)
{
    return HistoryRecord::query<_PsgBaggage>(where);
}
