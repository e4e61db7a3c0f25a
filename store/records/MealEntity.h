#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_MEAL_FIELDS(F)           \
    F(QString, flightId, nullptr)     \
    F(QString, model, nullptr)        \
    F(QString, tailNumber, nullptr)   \
    F(QString, receipt, nullptr)      \
    F(QString, departCode, nullptr)   \
    F(QString, arrivalCode, nullptr)  \
    F(QString, departPlace, nullptr)  \
    F(QString, arrivalPlace, nullptr) \
    F(QString, foodName0, nullptr)    \
    F(QString, foodType0, nullptr)    \
    F(QString, foodCount0, nullptr)   \
    F(QString, foodName1, nullptr)    \
    F(QString, foodType1, nullptr)    \
    F(QString, foodCount1, nullptr)   \
    F(QString, foodName2, nullptr)    \
    F(QString, foodType2, nullptr)    \
    F(QString, foodCount2, nullptr)   \
    F(QString, foodName3, nullptr)    \
    F(QString, foodType3, nullptr)    \
    F(QString, foodCount3, nullptr)   \
    F(QString, foodName4, nullptr)    \
    F(QString, foodType4, nullptr)    \
    F(QString, foodCount4, nullptr)   \
    F(QString, foodName5, nullptr)    \
    F(QString, foodType5, nullptr)    \
    F(QString, foodCount5, nullptr)   \
    F(QString, createDate, nullptr)

// The meal loading of one flight: six food slots of name, type and count.
struct MealEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_MEAL_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_MEAL_FIELDS)
};

class _MealEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_MEAL_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_MEAL_FIELDS)

    static QList<_MealEntity> Query(const QString &where = {});
    static QString TableName();
    // create_date comes ninth here, before the food slots, unlike the property order.
    static QStringList Columns();
};
