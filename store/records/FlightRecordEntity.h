#pragma once

#include "store/core/EntityObject.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One flight log entry.
struct FlightRecordEntity {
    Q_GADGET
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QDateTime createDateTime MEMBER createDateTime)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString flightNo MEMBER flightNo)
public:
    QString content;
    QDateTime createDateTime;
    QString createDate;
    QString flightNo;
};

// Read side of a log entry; pk is the row key (text), by which an entry is deleted.
// createDateTime is invalid when the stored text is not a store date.
class _FlightRecordEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QDateTime createDateTime MEMBER createDateTime)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString flightNo MEMBER flightNo)
    Q_PROPERTY(QString pk MEMBER pk)
public:
    QString content;
    QDateTime createDateTime;
    QString createDate;
    QString flightNo;
    QString pk;

    static QList<_FlightRecordEntity> Query(const QString &where = {});
    static QString TableName();
    static QStringList Columns();
};
