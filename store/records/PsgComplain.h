#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// A complaint the passenger made earlier; kept per passenger, not per flight.
struct PassengerComplainEntity {
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString complainDescription MEMBER complainDescription)
    Q_PROPERTY(QString customerRequirement MEMBER customerRequirement)
    Q_PROPERTY(QString eventDate MEMBER eventDate)
    Q_PROPERTY(bool eventDateSpecified MEMBER eventDateSpecified)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString psgId;
    QString complainDescription;
    QString customerRequirement;
    QString eventDate;
    bool eventDateSpecified = false;
    QString createDate;
};

// Read side; the flag is YES only for the stored text "1".
class _PsgComplain : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString psgId MEMBER psgId)
    Q_PROPERTY(QString complainDescription MEMBER complainDescription)
    Q_PROPERTY(QString customerRequirement MEMBER customerRequirement)
    Q_PROPERTY(QString eventDate MEMBER eventDate)
    Q_PROPERTY(bool eventDateSpecified MEMBER eventDateSpecified)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString psgId;
    QString complainDescription;
    QString customerRequirement;
    QString eventDate;
    bool eventDateSpecified = false;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_PsgComplain> Query(const QString &where = {});
};
