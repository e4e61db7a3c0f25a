#pragma once

#include "sync/upload/AirvendResponseItem.h"

#include <QMap>
#include <QString>
#include <QVariant>

// The outcome of one order-sheet submission: the sheet's code and message, and the orders' results
// by order number when the reply lists them under "orderResponseList".
class AirvendResponseList
{
public:
    // Null while the reply carried none.
    QString resCode;
    QString resMsg;
    QMap<QString, AirvendResponseItem> airvendResponseList;

    // Fills the list from a reply dictionary; anything else leaves it empty. An "orderResponseList"
    // entry without an order number has nothing to be filed under and is left out.
    void setAirvendResponseListAfterComplete(const QVariant &reply);
};
