#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One item of a supply sheet; proNum holds the per-cabin quantities as compact JSON text.
struct AirSupplyItemEntity {
    Q_GADGET
    Q_PROPERTY(QString invId MEMBER invId)
    Q_PROPERTY(QString matCode MEMBER matCode)
    Q_PROPERTY(QString matNum MEMBER matNum)
    Q_PROPERTY(QString matName MEMBER matName)
    Q_PROPERTY(QString matUnit MEMBER matUnit)
    Q_PROPERTY(QString matPrice MEMBER matPrice)
    Q_PROPERTY(QString matMount MEMBER matMount)
    Q_PROPERTY(QString stockNum MEMBER stockNum)
    Q_PROPERTY(QString chaNum MEMBER chaNum)
    Q_PROPERTY(QString standNum MEMBER standNum)
    Q_PROPERTY(QString packNum MEMBER packNum)
    Q_PROPERTY(QString packUnit MEMBER packUnit)
    Q_PROPERTY(QString recNum MEMBER recNum)
    Q_PROPERTY(QString recNumOd MEMBER recNumOd)
    Q_PROPERTY(QString proNum MEMBER proNum)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString invId;
    QString matCode;
    QString matNum;
    QString matName;
    QString matUnit;
    QString matPrice;
    QString matMount;
    QString stockNum;
    QString chaNum;
    QString standNum;
    QString packNum;
    QString packUnit;
    QString recNum;
    QString recNumOd;
    QString proNum;
    QString createDate;
};

// Read side of a supply item; the supplies screens copy its properties by name.
class _AirSupplyItemEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString invId MEMBER invId)
    Q_PROPERTY(QString matCode MEMBER matCode)
    Q_PROPERTY(QString matNum MEMBER matNum)
    Q_PROPERTY(QString matName MEMBER matName)
    Q_PROPERTY(QString matUnit MEMBER matUnit)
    Q_PROPERTY(QString matPrice MEMBER matPrice)
    Q_PROPERTY(QString matMount MEMBER matMount)
    Q_PROPERTY(QString stockNum MEMBER stockNum)
    Q_PROPERTY(QString chaNum MEMBER chaNum)
    Q_PROPERTY(QString standNum MEMBER standNum)
    Q_PROPERTY(QString packNum MEMBER packNum)
    Q_PROPERTY(QString packUnit MEMBER packUnit)
    Q_PROPERTY(QString recNum MEMBER recNum)
    Q_PROPERTY(QString recNumOd MEMBER recNumOd)
    Q_PROPERTY(QString proNum MEMBER proNum)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString invId;
    QString matCode;
    QString matNum;
    QString matName;
    QString matUnit;
    QString matPrice;
    QString matMount;
    QString stockNum;
    QString chaNum;
    QString standNum;
    QString packNum;
    QString packUnit;
    QString recNum;
    QString recNumOd;
    QString proNum;
    QString createDate;

    static QString TableName();
    // Mapping-driven: property name -> column by the naming rule.
    static QMap<QString, QString> Mapping();
    static QStringList Columns();
    static QList<_AirSupplyItemEntity> Query(const QString &where = {});
};
