/*
 * Gives the upgrade-price read side its table name, a column list built once from its properties,
 * and queryByList row reads.
 */
#include "store/records/SeatUpGradePrice.h"

QString _SeatUpGradePrice::TableName()
{
    return QStringLiteral("seat_up_grade_price");
}

QStringList _SeatUpGradePrice::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_SeatUpGradePrice> _SeatUpGradePrice::Query(const QString &where)
{
    return queryByList<_SeatUpGradePrice>(where);
}
