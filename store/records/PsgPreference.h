#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A passenger's service preferences from the customer profile, one row per passenger, flight and day.
struct PassengerPreferenceEntity {
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString seatLocation MEMBER seatLocation)
    Q_PROPERTY(QString hotelClass MEMBER hotelClass)
    Q_PROPERTY(QString lang MEMBER lang)
    Q_PROPERTY(QString personality MEMBER personality)
    Q_PROPERTY(QString taboo MEMBER taboo)
    Q_PROPERTY(QString preferredTitle MEMBER preferredTitle)
    Q_PROPERTY(QString mealType MEMBER mealType)
    Q_PROPERTY(QString readingLang MEMBER readingLang)
    Q_PROPERTY(QString readingMaterial MEMBER readingMaterial)
    Q_PROPERTY(QString faith MEMBER faith)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString beverage MEMBER beverage)
    Q_PROPERTY(QString topic MEMBER topic)
    Q_PROPERTY(QString specialRequests MEMBER specialRequests)
    Q_PROPERTY(QString mediaEntertainment MEMBER mediaEntertainment)
public:
    QString psgId;
    QString seatLocation;
    QString hotelClass;
    QString lang;
    QString personality;
    QString taboo;
    QString preferredTitle;
    QString mealType;
    QString readingLang;
    QString readingMaterial;
    QString faith;
    QString createDate;
    QString flightId;
    QString beverage;
    QString topic;
    QString specialRequests;
    QString mediaEntertainment;
};

class _PsgPreference : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString seatLocation MEMBER seatLocation)
    Q_PROPERTY(QString hotelClass MEMBER hotelClass)
    Q_PROPERTY(QString lang MEMBER lang)
    Q_PROPERTY(QString personality MEMBER personality)
    Q_PROPERTY(QString taboo MEMBER taboo)
    Q_PROPERTY(QString preferredTitle MEMBER preferredTitle)
    Q_PROPERTY(QString mealType MEMBER mealType)
    Q_PROPERTY(QString readingLang MEMBER readingLang)
    Q_PROPERTY(QString readingMaterial MEMBER readingMaterial)
    Q_PROPERTY(QString faith MEMBER faith)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString beverage MEMBER beverage)
    Q_PROPERTY(QString topic MEMBER topic)
    Q_PROPERTY(QString specialRequests MEMBER specialRequests)
    Q_PROPERTY(QString mediaEntertainment MEMBER mediaEntertainment)
public:
    QString psgId;
    QString seatLocation;
    QString hotelClass;
    QString lang;
    QString personality;
    QString taboo;
    QString preferredTitle;
    QString mealType;
    QString readingLang;
    QString readingMaterial;
    QString faith;
    QString createDate;
    QString flightId;
    QString beverage;
    QString topic;
    QString specialRequests;
    QString mediaEntertainment;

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
