#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_SERVICE_EVENT_FIELDS(F)                 \
    F(QString, psgId, nullptr)                       \
    F(QString, prmFlightNumber, "PRMFLIGHTNUMBER")   \
    F(QString, departureDate, "DEPARTUREDATE")       \
    F(QString, eventReference, "EVENTREFERENCE")     \
    F(QString, eventDate, "EVENTDATE")               \
    F(QString, createdSystem, "CREATEDSYSTEM")       \
    F(QString, eventType, "EVENTTYPE")               \
    F(QString, eventStatus, "EVENTSTATUS")           \
    F(QString, eventSeverity, "EVENTSEVERITY")       \
    F(QString, eventDescription, "EVENTDESCRIPTION") \
    F(QString, eventRecordDate, "EVENTRECORDDATE")   \
    F(QString, handlerResult, "HANDLERESULT")        \
    F(QString, createDate, nullptr)

// A service event recorded for the passenger by the customer-profile system; texts as sent.
struct ServiceEventEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SERVICE_EVENT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SERVICE_EVENT_FIELDS)
};

// Read side of a service event.
class _ServiceEvent : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_SERVICE_EVENT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_SERVICE_EVENT_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_ServiceEvent> Query(const QString &where = {});
};
