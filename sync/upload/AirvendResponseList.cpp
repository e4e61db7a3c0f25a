/*
 * Reads a sheet-level reply dictionary: resCode and resMsg go through AirvendResponseItem::textOf,
 * then each "orderResponseList" entry becomes an item filed by its order number.
 */
#include "sync/upload/AirvendResponseList.h"

#include <QVariantList>
#include <QVariantMap>

void AirvendResponseList::setAirvendResponseListAfterComplete(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap dict = reply.toMap();
    resMsg = AirvendResponseItem::textOf(dict.value(QStringLiteral("resMsg")));
    resCode = AirvendResponseItem::textOf(dict.value(QStringLiteral("resCode")));
    const QVariant orders = dict.value(QStringLiteral("orderResponseList"));
    if (orders.typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant &order : orders.toList()) {
        AirvendResponseItem item;
        item.setAirvendResponseDataAfterComplete(order);
        if (item.orderNo.isEmpty())
            continue;
        // QMap::insert replaces an existing key, so when two entries share an order number the
        // later one is kept.
        airvendResponseList.insert(item.orderNo, item);
    }
}
