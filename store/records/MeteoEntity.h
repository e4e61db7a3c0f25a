#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One airport meteorological report; desc holds the report text in parts cut by the fullwidth "；".
struct MeteoEntity {
    Q_GADGET
    Q_PROPERTY(QString cde3 MEMBER cde3)
    Q_PROPERTY(QString ldte MEMBER ldte)
    Q_PROPERTY(QString temp MEMBER temp)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString alterMsg MEMBER alterMsg)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString cde3;
    QString ldte;
    QString temp;
    QString type;
    QString alterMsg;
    QString desc;
    QString createDate;
};

// Read side of a report, with the values read out of its text: for a type "1" report the air
// temperature (highT), the dew point (lowT, not a lowest temperature) and the place; for a type "3"
// report the condition and the place. Fields the text does not give stay null.
class _MeteoEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString cde3 MEMBER cde3)
    Q_PROPERTY(QString ldte MEMBER ldte)
    Q_PROPERTY(QString temp MEMBER temp)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString alterMsg MEMBER alterMsg)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(QString lowT MEMBER lowT)
    Q_PROPERTY(QString highT MEMBER highT)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString cde3;
    QString ldte;
    QString temp;
    QString type;
    QString alterMsg;
    QString desc;
    QString condition;
    QString lowT;
    QString highT;
    QString city;
    QString createDate;

    static QList<_MeteoEntity> Query(const QString &where = {});
    static QString TableName();
    // The stored columns only; the import composes its INSERT from this list by position.
    static QStringList Columns();

private:
    void parseReport();
};
