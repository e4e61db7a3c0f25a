#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_METEO_FIELDS(F)          \
    F(QString, cde3, "cde3")          \
    F(QString, ldte, "ldte")          \
    F(QString, temp, "temp")          \
    F(QString, type, "type")          \
    F(QString, alterMsg, "alter")     \
    F(QString, desc, "desc")          \
    F(QString, createDate, nullptr)

// One airport meteorological report; desc holds the report text in parts cut by the fullwidth "；".
struct MeteoEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_METEO_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_METEO_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(MeteoEntity, VAKO_METEO_FIELDS)
};

// Read side of a report, with the values read out of its text: for a type "1" report the air
// temperature (highT), the dew point (lowT, not a lowest temperature) and the place; for a type "3"
// report the condition and the place. Fields the text does not give stay null.
class _MeteoEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_METEO_FIELDS)
    // Read out of the report's text.
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(QString lowT MEMBER lowT)
    Q_PROPERTY(QString highT MEMBER highT)
    Q_PROPERTY(QString city MEMBER city)
public:
    VAKO_RECORD_MEMBERS(VAKO_METEO_FIELDS)
    QString condition;
    QString lowT;
    QString highT;
    QString city;

    static QList<_MeteoEntity> Query(const QString &where = {});
    static QString TableName();
    // The stored columns only; the import composes its INSERT from this list by position.
    static QStringList Columns();

private:
    void parseReport();
};
