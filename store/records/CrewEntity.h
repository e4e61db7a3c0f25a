#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One crew member assigned to one leg; texts as the crew service sent them.
struct CrewEntity {
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString fltDate MEMBER fltDate)
    Q_PROPERTY(QString depAirport MEMBER depAirport)
    Q_PROPERTY(QString arrAirport MEMBER arrAirport)
    Q_PROPERTY(QString announcerLanguage MEMBER announcerLanguage)
    Q_PROPERTY(QString announcerLanguageCh MEMBER announcerLanguageCh)
    Q_PROPERTY(QString announcerLevel MEMBER announcerLevel)
    Q_PROPERTY(QString announcerLevelCh MEMBER announcerLevelCh)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString crewAssignId MEMBER crewAssignId)
    Q_PROPERTY(QString crewId MEMBER crewId)
    Q_PROPERTY(QString enterDate MEMBER enterDate)
    Q_PROPERTY(QString mobileTel MEMBER mobileTel)
    Q_PROPERTY(QString post MEMBER post)
    Q_PROPERTY(QString postCh MEMBER postCh)
    Q_PROPERTY(QString sex MEMBER sex)
    Q_PROPERTY(QString sexCh MEMBER sexCh)
    Q_PROPERTY(QString stewardCode MEMBER stewardCode)
    Q_PROPERTY(QString stewardLevel MEMBER stewardLevel)
    Q_PROPERTY(QString stewardName MEMBER stewardName)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString fltDate;
    QString depAirport;
    QString arrAirport;
    QString announcerLanguage;
    QString announcerLanguageCh;
    QString announcerLevel;
    QString announcerLevelCh;
    QString birthday;
    QString crewAssignId;
    QString crewId;
    QString enterDate;
    QString mobileTel;
    QString post;
    QString postCh;
    QString sex;
    QString sexCh;
    QString stewardCode;
    QString stewardLevel;
    QString stewardName;
    QString createDate;
};

// Read side of a crew member.
class _CrewEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString fltDate MEMBER fltDate)
    Q_PROPERTY(QString depAirport MEMBER depAirport)
    Q_PROPERTY(QString arrAirport MEMBER arrAirport)
    Q_PROPERTY(QString announcerLanguage MEMBER announcerLanguage)
    Q_PROPERTY(QString announcerLanguageCh MEMBER announcerLanguageCh)
    Q_PROPERTY(QString announcerLevel MEMBER announcerLevel)
    Q_PROPERTY(QString announcerLevelCh MEMBER announcerLevelCh)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString crewAssignId MEMBER crewAssignId)
    Q_PROPERTY(QString crewId MEMBER crewId)
    Q_PROPERTY(QString enterDate MEMBER enterDate)
    Q_PROPERTY(QString mobileTel MEMBER mobileTel)
    Q_PROPERTY(QString post MEMBER post)
    Q_PROPERTY(QString postCh MEMBER postCh)
    Q_PROPERTY(QString sex MEMBER sex)
    Q_PROPERTY(QString sexCh MEMBER sexCh)
    Q_PROPERTY(QString stewardCode MEMBER stewardCode)
    Q_PROPERTY(QString stewardLevel MEMBER stewardLevel)
    Q_PROPERTY(QString stewardName MEMBER stewardName)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString fltDate;
    QString depAirport;
    QString arrAirport;
    QString announcerLanguage;
    QString announcerLanguageCh;
    QString announcerLevel;
    QString announcerLevelCh;
    QString birthday;
    QString crewAssignId;
    QString crewId;
    QString enterDate;
    QString mobileTel;
    QString post;
    QString postCh;
    QString sex;
    QString sexCh;
    QString stewardCode;
    QString stewardLevel;
    QString stewardName;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_CrewEntity> Query(const QString &where = {});
};
