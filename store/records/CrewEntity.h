#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_CREW_FIELDS(F)                                \
    F(QString, flightId, nullptr)                          \
    F(QString, fltDate, nullptr)                           \
    F(QString, depAirport, nullptr)                        \
    F(QString, arrAirport, nullptr)                        \
    F(QString, announcerLanguage, "announcerLanguage")     \
    F(QString, announcerLanguageCh, "announcerLanguageCh") \
    F(QString, announcerLevel, "announcerLevel")           \
    F(QString, announcerLevelCh, "announcerLevelCh")       \
    F(QString, birthday, "birthday")                       \
    F(QString, crewAssignId, "crewAssignId")               \
    F(QString, crewId, "crewId")                           \
    F(QString, enterDate, "enterDate")                     \
    F(QString, mobileTel, "mobileTel")                     \
    F(QString, post, "post")                               \
    F(QString, postCh, "postCh")                           \
    F(QString, sex, "sex")                                 \
    F(QString, sexCh, "sexCh")                             \
    F(QString, stewardCode, "stewardCode")                 \
    F(QString, stewardLevel, "stewardLevel")               \
    F(QString, stewardName, "stewardName")                 \
    F(QString, createDate, nullptr)

// One crew member assigned to one leg; texts as the crew service sent them.
struct CrewEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_CREW_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_CREW_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(CrewEntity, VAKO_CREW_FIELDS)
};

// Read side of a crew member.
class _CrewEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_CREW_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_CREW_FIELDS)

    static QString TableName();
    // The field list's columns in its order; imports pair their values with them by position.
    static QStringList Columns();
    static QList<_CrewEntity> Query(const QString &where = {});
};
