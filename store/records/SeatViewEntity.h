#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// The seat-view text of one flight and day, stored exactly as the web service sent it.
struct SeatViewEntity {
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString seatView MEMBER seatView)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString seatView;
    QString createDate;
};

// Read side of a seat view.
class _SeatViewEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString seatView MEMBER seatView)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString flightId;
    QString seatView;
    QString createDate;

    static QString TableName();
    // Literal list; imports pair their values with it by position: keep the order.
    static QStringList Columns();
    static QList<_SeatViewEntity> Query(const QString &where = {});
};
