#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// A service event recorded for the passenger by the customer-profile system; texts as sent.
struct ServiceEventEntity {
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString prmFlightNumber MEMBER prmFlightNumber)
    Q_PROPERTY(QString departureDate MEMBER departureDate)
    Q_PROPERTY(QString eventReference MEMBER eventReference)
    Q_PROPERTY(QString eventDate MEMBER eventDate)
    Q_PROPERTY(QString createdSystem MEMBER createdSystem)
    Q_PROPERTY(QString eventType MEMBER eventType)
    Q_PROPERTY(QString eventStatus MEMBER eventStatus)
    Q_PROPERTY(QString eventSeverity MEMBER eventSeverity)
    Q_PROPERTY(QString eventDescription MEMBER eventDescription)
    Q_PROPERTY(QString eventRecordDate MEMBER eventRecordDate)
    Q_PROPERTY(QString handlerResult MEMBER handlerResult)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString psgId;
    QString prmFlightNumber;
    QString departureDate;
    QString eventReference;
    QString eventDate;
    QString createdSystem;
    QString eventType;
    QString eventStatus;
    QString eventSeverity;
    QString eventDescription;
    QString eventRecordDate;
    QString handlerResult;
    QString createDate;
};

// Read side of a service event.
class _ServiceEvent : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString prmFlightNumber MEMBER prmFlightNumber)
    Q_PROPERTY(QString departureDate MEMBER departureDate)
    Q_PROPERTY(QString eventReference MEMBER eventReference)
    Q_PROPERTY(QString eventDate MEMBER eventDate)
    Q_PROPERTY(QString createdSystem MEMBER createdSystem)
    Q_PROPERTY(QString eventType MEMBER eventType)
    Q_PROPERTY(QString eventStatus MEMBER eventStatus)
    Q_PROPERTY(QString eventSeverity MEMBER eventSeverity)
    Q_PROPERTY(QString eventDescription MEMBER eventDescription)
    Q_PROPERTY(QString eventRecordDate MEMBER eventRecordDate)
    Q_PROPERTY(QString handlerResult MEMBER handlerResult)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString psgId;
    QString prmFlightNumber;
    QString departureDate;
    QString eventReference;
    QString eventDate;
    QString createdSystem;
    QString eventType;
    QString eventStatus;
    QString eventSeverity;
    QString eventDescription;
    QString eventRecordDate;
    QString handlerResult;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_ServiceEvent> Query(const QString &where = {});
};
