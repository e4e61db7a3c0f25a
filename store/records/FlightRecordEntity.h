#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_FLIGHT_RECORD_FIELDS(F)        \
    F(QString, content, nullptr)            \
    F(QDateTime, createDateTime, nullptr)   \
    F(QString, createDate, nullptr)         \
    F(QString, flightNo, nullptr)

// One flight log entry.
struct FlightRecordEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_FLIGHT_RECORD_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_FLIGHT_RECORD_FIELDS)
};

// Read side of a log entry; pk is the row key (text), by which an entry is deleted.
// createDateTime is invalid when the stored text is not a store date.
class _FlightRecordEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_FLIGHT_RECORD_FIELDS)
    Q_PROPERTY(QString pk MEMBER pk)
public:
    VAKO_RECORD_MEMBERS(VAKO_FLIGHT_RECORD_FIELDS)
    QString pk;

    static QList<_FlightRecordEntity> Query(const QString &where = {});
    static QString TableName();
    static QStringList Columns();
};
