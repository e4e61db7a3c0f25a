#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_CREW_FIELDS(F)                  \
    F(QString, flightId, nullptr)            \
    F(QString, fltDate, nullptr)             \
    F(QString, depAirport, nullptr)          \
    F(QString, arrAirport, nullptr)          \
    F(QString, announcerLanguage, nullptr)   \
    F(QString, announcerLanguageCh, nullptr) \
    F(QString, announcerLevel, nullptr)      \
    F(QString, announcerLevelCh, nullptr)    \
    F(QString, birthday, nullptr)            \
    F(QString, crewAssignId, nullptr)        \
    F(QString, crewId, nullptr)              \
    F(QString, enterDate, nullptr)           \
    F(QString, mobileTel, nullptr)           \
    F(QString, post, nullptr)                \
    F(QString, postCh, nullptr)              \
    F(QString, sex, nullptr)                 \
    F(QString, sexCh, nullptr)               \
    F(QString, stewardCode, nullptr)         \
    F(QString, stewardLevel, nullptr)        \
    F(QString, stewardName, nullptr)         \
    F(QString, createDate, nullptr)

// One crew member assigned to one leg; texts as the crew service sent them.
struct CrewEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_CREW_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_CREW_FIELDS)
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
