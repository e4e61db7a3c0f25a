#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// The meal loading of one flight: six food slots of name, type and count.
struct MealEntity {
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString model MEMBER model)
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString receipt MEMBER receipt)
    Q_PROPERTY(QString departCode MEMBER departCode)
    Q_PROPERTY(QString arrivalCode MEMBER arrivalCode)
    Q_PROPERTY(QString departPlace MEMBER departPlace)
    Q_PROPERTY(QString arrivalPlace MEMBER arrivalPlace)
    Q_PROPERTY(QString foodName0 MEMBER foodName0)
    Q_PROPERTY(QString foodType0 MEMBER foodType0)
    Q_PROPERTY(QString foodCount0 MEMBER foodCount0)
    Q_PROPERTY(QString foodName1 MEMBER foodName1)
    Q_PROPERTY(QString foodType1 MEMBER foodType1)
    Q_PROPERTY(QString foodCount1 MEMBER foodCount1)
    Q_PROPERTY(QString foodName2 MEMBER foodName2)
    Q_PROPERTY(QString foodType2 MEMBER foodType2)
    Q_PROPERTY(QString foodCount2 MEMBER foodCount2)
    Q_PROPERTY(QString foodName3 MEMBER foodName3)
    Q_PROPERTY(QString foodType3 MEMBER foodType3)
    Q_PROPERTY(QString foodCount3 MEMBER foodCount3)
    Q_PROPERTY(QString foodName4 MEMBER foodName4)
    Q_PROPERTY(QString foodType4 MEMBER foodType4)
    Q_PROPERTY(QString foodCount4 MEMBER foodCount4)
    Q_PROPERTY(QString foodName5 MEMBER foodName5)
    Q_PROPERTY(QString foodType5 MEMBER foodType5)
    Q_PROPERTY(QString foodCount5 MEMBER foodCount5)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString model;
    QString tailNumber;
    QString receipt;
    QString departCode;
    QString arrivalCode;
    QString departPlace;
    QString arrivalPlace;
    QString foodName0;
    QString foodType0;
    QString foodCount0;
    QString foodName1;
    QString foodType1;
    QString foodCount1;
    QString foodName2;
    QString foodType2;
    QString foodCount2;
    QString foodName3;
    QString foodType3;
    QString foodCount3;
    QString foodName4;
    QString foodType4;
    QString foodCount4;
    QString foodName5;
    QString foodType5;
    QString foodCount5;
    QString createDate;
};

class _MealEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString model MEMBER model)
    Q_PROPERTY(QString tailNumber MEMBER tailNumber)
    Q_PROPERTY(QString receipt MEMBER receipt)
    Q_PROPERTY(QString departCode MEMBER departCode)
    Q_PROPERTY(QString arrivalCode MEMBER arrivalCode)
    Q_PROPERTY(QString departPlace MEMBER departPlace)
    Q_PROPERTY(QString arrivalPlace MEMBER arrivalPlace)
    Q_PROPERTY(QString foodName0 MEMBER foodName0)
    Q_PROPERTY(QString foodType0 MEMBER foodType0)
    Q_PROPERTY(QString foodCount0 MEMBER foodCount0)
    Q_PROPERTY(QString foodName1 MEMBER foodName1)
    Q_PROPERTY(QString foodType1 MEMBER foodType1)
    Q_PROPERTY(QString foodCount1 MEMBER foodCount1)
    Q_PROPERTY(QString foodName2 MEMBER foodName2)
    Q_PROPERTY(QString foodType2 MEMBER foodType2)
    Q_PROPERTY(QString foodCount2 MEMBER foodCount2)
    Q_PROPERTY(QString foodName3 MEMBER foodName3)
    Q_PROPERTY(QString foodType3 MEMBER foodType3)
    Q_PROPERTY(QString foodCount3 MEMBER foodCount3)
    Q_PROPERTY(QString foodName4 MEMBER foodName4)
    Q_PROPERTY(QString foodType4 MEMBER foodType4)
    Q_PROPERTY(QString foodCount4 MEMBER foodCount4)
    Q_PROPERTY(QString foodName5 MEMBER foodName5)
    Q_PROPERTY(QString foodType5 MEMBER foodType5)
    Q_PROPERTY(QString foodCount5 MEMBER foodCount5)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString model;
    QString tailNumber;
    QString receipt;
    QString departCode;
    QString arrivalCode;
    QString departPlace;
    QString arrivalPlace;
    QString foodName0;
    QString foodType0;
    QString foodCount0;
    QString foodName1;
    QString foodType1;
    QString foodCount1;
    QString foodName2;
    QString foodType2;
    QString foodCount2;
    QString foodName3;
    QString foodType3;
    QString foodCount3;
    QString foodName4;
    QString foodType4;
    QString foodCount4;
    QString foodName5;
    QString foodType5;
    QString foodCount5;
    QString createDate;

    static QList<_MealEntity> Query(const QString &where = {});
    static QString TableName();
    // create_date comes ninth here, before the food slots, unlike the property order.
    static QStringList Columns();
};
