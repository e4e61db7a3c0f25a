/*
 * Gives the complaint read side its table name, a column list built once from its properties, and
 * row queries through HistoryRecord.
 */
#include "store/records/PsgComplain.h"

#include "store/records/HistoryRecord.h"

QString _PsgComplain::TableName()
{
    return QStringLiteral("passenger_complain_entity");
}

QStringList _PsgComplain::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_PsgComplain> _PsgComplain::Query(const QString &where)
{
    return HistoryRecord::query<_PsgComplain>(where);
}
