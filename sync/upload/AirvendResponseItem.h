#pragma once

#include <QString>
#include <QVariant>

// One order's outcome in an order-submission reply.
class AirvendResponseItem
{
public:
    bool isSuccess = false;
    QString msg;
    QString orderNo;
    // Left empty by the readers; kept for the order service's fuller replies.
    QString transNo;
    QString recTime;
    QString recUser;

    // Fills the item from one order's dictionary ("code", "msg", "orderNo"); anything that is not a
    // dictionary leaves the item unchanged.
    void setAirvendResponseDataAfterComplete(const QVariant &data);

    // The text of a reply value: strings as they are, whole numbers without a fraction, a null
    // QString for a missing or null value.
    static QString textOf(const QVariant &value);
};
