#include "store/records/SeatUpGradePrice.h"

QString _SeatUpGradePrice::TableName()
{
    return QStringLiteral("seat_up_grade_price");
}

QStringList _SeatUpGradePrice::Columns()
{
    return {
        QStringLiteral("flight_id"),   QStringLiteral("flt_date"),  QStringLiteral("dep_airport"),
        QStringLiteral("arr_airport"), QStringLiteral("group_id"),  QStringLiteral("currency"),
        QStringLiteral("org_cabin"),   QStringLiteral("des_cabin"), QStringLiteral("amount"),
        QStringLiteral("create_date"),
    };
}

QList<_SeatUpGradePrice> _SeatUpGradePrice::Query(const QString &where)
{
    return queryByList<_SeatUpGradePrice>(where);
}
