#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_MEAL_FIELDS(F)          \
    F(QString, flightId, "fltn")     \
    F(QString, model, "arct")        \
    F(QString, tailNumber, "tail")   \
    F(QString, receipt, "receipt")   \
    F(QString, departCode, "octy")   \
    F(QString, arrivalCode, "dcty")  \
    F(QString, departPlace, "oapt")  \
    F(QString, arrivalPlace, "dapt") \
    F(QString, foodName0, "nme0")    \
    F(QString, foodType0, "tpe0")    \
    F(QString, foodCount0, "cnt0")   \
    F(QString, foodName1, "nme1")    \
    F(QString, foodType1, "tpe1")    \
    F(QString, foodCount1, "cnt1")   \
    F(QString, foodName2, "nme2")    \
    F(QString, foodType2, "tpe2")    \
    F(QString, foodCount2, "cnt2")   \
    F(QString, foodName3, "nme3")    \
    F(QString, foodType3, "tpe3")    \
    F(QString, foodCount3, "cnt3")   \
    F(QString, foodName4, "nme4")    \
    F(QString, foodType4, "tpe4")    \
    F(QString, foodCount4, "cnt4")   \
    F(QString, foodName5, "nme5")    \
    F(QString, foodType5, "tpe5")    \
    F(QString, foodCount5, "cnt5")   \
    F(QString, createDate, nullptr)

// The meal loading of one flight: six food slots of name, type and count.
struct MealEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_MEAL_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_MEAL_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(MealEntity, VAKO_MEAL_FIELDS)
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
