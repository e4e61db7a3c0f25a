/*
 * Reads meal loadings from meal_entity. Columns() lists the table's 27 columns, with create_date
 * ninth. Query() hands column i to the property named at position i of kFilledProperties, so the
 * two lists must keep the same order. The header's property order does not matter here, because
 * values are set by name.
 */
#include "store/records/MealEntity.h"

#include <iterator>

namespace
{
// The property each column of Columns() fills, by position.
const char *const kFilledProperties[] = {
    "flightId",     "model",      "tailNumber", "receipt",    "departCode", "arrivalCode", "departPlace",
    "arrivalPlace", "createDate", "foodName0",  "foodType0",  "foodCount0", "foodName1",   "foodType1",
    "foodCount1",   "foodName2",  "foodType2",  "foodCount2", "foodName3",  "foodType3",   "foodCount3",
    "foodName4",    "foodType4",  "foodCount4", "foodName5",  "foodType5",  "foodCount5",
};
} // namespace

QList<_MealEntity> _MealEntity::Query(const QString &where)
{
    const QStringList columns = Columns();
    return queryWith<_MealEntity>(where, [&columns](_MealEntity &obj, const SqlRow &row) {
        // Bounded by both lists, so a column without a property, or a property without a column,
        // is skipped. A column absent from the row fills an empty text.
        for (qsizetype i = 0; i < columns.size() && i < qsizetype(std::size(kFilledProperties)); ++i)
            setText(staticMetaObject, &obj, QLatin1String(kFilledProperties[i]),
                    row.value(columns.at(i), QStringLiteral("")));
    });
}

QString _MealEntity::TableName()
{
    return QStringLiteral("meal_entity");
}

QStringList _MealEntity::Columns()
{
    // Built anew on every call. Each name is the property's name in lower case with underscores
    // and the slot number last, e.g. foodName0 becomes food_name_0.
    return {
        QStringLiteral("flight_id"),    QStringLiteral("model"),         QStringLiteral("tail_number"),
        QStringLiteral("receipt"),      QStringLiteral("depart_code"),   QStringLiteral("arrival_code"),
        QStringLiteral("depart_place"), QStringLiteral("arrival_place"), QStringLiteral("create_date"),
        QStringLiteral("food_name_0"),  QStringLiteral("food_type_0"),   QStringLiteral("food_count_0"),
        QStringLiteral("food_name_1"),  QStringLiteral("food_type_1"),   QStringLiteral("food_count_1"),
        QStringLiteral("food_name_2"),  QStringLiteral("food_type_2"),   QStringLiteral("food_count_2"),
        QStringLiteral("food_name_3"),  QStringLiteral("food_type_3"),   QStringLiteral("food_count_3"),
        QStringLiteral("food_name_4"),  QStringLiteral("food_type_4"),   QStringLiteral("food_count_4"),
        QStringLiteral("food_name_5"),  QStringLiteral("food_type_5"),   QStringLiteral("food_count_5"),
    };
}
