#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_PASSENGER_PREFERENCE_FIELDS(F)              \
    F(QString, psgId, nullptr)                           \
    F(QString, seatLocation, "SEATLOCATION")             \
    F(QString, hotelClass, "HOTELCLASS")                 \
    F(QString, lang, "LANGUAGE")                         \
    F(QString, personality, "PERSONALITY")               \
    F(QString, taboo, "TABOO")                           \
    F(QString, preferredTitle, "PREFERREDTITLE")         \
    F(QString, mealType, "MEALTYPE")                     \
    F(QString, readingLang, "READINGMATERIALLANGUAGE")   \
    F(QString, readingMaterial, "READINGMATERIAL")       \
    F(QString, faith, "FAITH")                           \
    F(QString, createDate, nullptr)                      \
    F(QString, flightId, nullptr)                        \
    F(QString, beverage, "BEVERAGE")                     \
    F(QString, topic, "TOPIC")                           \
    F(QString, specialRequests, "SPECIALREQUESTS")       \
    F(QString, mediaEntertainment, "MEDIAENTERTAINMENT")

// A passenger's service preferences from the customer profile, one row per passenger, flight and day.
struct PassengerPreferenceEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_PREFERENCE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_PREFERENCE_FIELDS)
};

class _PsgPreference : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PASSENGER_PREFERENCE_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PASSENGER_PREFERENCE_FIELDS)

    static QString TableName();
    // The history import pairs its values with these columns by position: keep the order.
    static QStringList Columns();
    static QList<_PsgPreference> Query(const QString &where = {});

    // The crew-facing label of a preference property; null for the passenger code, day, flight and
    // any other name. Labels beginning with "_" mark free text that the detail pane lays out apart.
    QString keyMapping(const QString &name) const;
    // Label -> text of every filled preference. A ten-character value ending in "000" is a placeholder
    // code of the profile system and is left out, as are empty values.
    QVariantMap printAvailablePreference() const;

private:
    // Property name -> label, built on first use.
    mutable QMap<QString, QString> map;
};
