/*
 * Turns one order's reply dictionary into an item. textOf reduces every reply value to text, and
 * setAirvendResponseDataAfterComplete reads "code", "msg" and "orderNo" through it, so a number
 * and a string with the same digits compare alike.
 */
#include "sync/upload/AirvendResponseItem.h"

#include <QVariantMap>

#include <cmath>

QString AirvendResponseItem::textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Order numbers and codes sometimes arrive as JSON numbers; keep them whole.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return QString();
    default:
        return value.toString();
    }
}

void AirvendResponseItem::setAirvendResponseDataAfterComplete(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap dict = data.toMap();
    // Compared as text, so a JSON number 10000 and the string "10000" both count as success.
    isSuccess = textOf(dict.value(QStringLiteral("code"))) == QLatin1String("10000");
    msg = textOf(dict.value(QStringLiteral("msg")));
    orderNo = textOf(dict.value(QStringLiteral("orderNo")));
}
