#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One supply sheet for one flight and segment; its items carry dbid as inv_id.
struct SupplyInvEntity {
    Q_GADGET
    Q_PROPERTY(QString dbid MEMBER dbid)
    Q_PROPERTY(QString cmpCode MEMBER cmpCode)
    Q_PROPERTY(QString cmpName MEMBER cmpName)
    Q_PROPERTY(QString proCode MEMBER proCode)
    Q_PROPERTY(QString disDate MEMBER disDate)
    Q_PROPERTY(QString segment MEMBER segment)
    Q_PROPERTY(QString depict MEMBER depict)
    Q_PROPERTY(QString recUser MEMBER recUser)
    Q_PROPERTY(QString flightNbr MEMBER flightNbr)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString dbid;
    QString cmpCode;
    QString cmpName;
    QString proCode;
    QString disDate;
    QString segment;
    QString depict;
    QString recUser;
    QString flightNbr;
    QString createDate;
};

// Read side of a supply sheet; also a plain value object of the supplies screens.
class _SupplyInvEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString dbid MEMBER dbid)
    Q_PROPERTY(QString cmpCode MEMBER cmpCode)
    Q_PROPERTY(QString cmpName MEMBER cmpName)
    Q_PROPERTY(QString proCode MEMBER proCode)
    Q_PROPERTY(QString disDate MEMBER disDate)
    Q_PROPERTY(QString segment MEMBER segment)
    Q_PROPERTY(QString depict MEMBER depict)
    Q_PROPERTY(QString recUser MEMBER recUser)
    Q_PROPERTY(QString flightNbr MEMBER flightNbr)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString dbid;
    QString cmpCode;
    QString cmpName;
    QString proCode;
    QString disDate;
    QString segment;
    QString depict;
    QString recUser;
    QString flightNbr;
    QString createDate;

    static QString TableName();
    // Mapping-driven: property name -> column by the naming rule.
    static QMap<QString, QString> Mapping();
    static QStringList Columns();
    static QList<_SupplyInvEntity> Query(const QString &where = {});
};
