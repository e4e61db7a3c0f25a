#pragma once

#include "sync/upload/AirvendResponseList.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class DictManager;

// The order-submission results and the in-flight order service's order-sheet client.
class AirvendService
{
public:
    using ResultCallback = std::function<void(const std::optional<QVariantMap> &result)>;

    // Applies the reply of an order-sheet upload to its queue file (the manager already points at
    // it): when the sheet's "resCode" is "10000", each order whose own "code" is "10000" leaves the
    // file, and resMsg gains one line per listed order. Never fails; a null or unreadable reply gives
    // a list without resCode and resMsg.
    AirvendResponseList updateFileByResult(const QString &reply, DictManager &fileDataManager) const;

    // Sends the orders as the "masters" of an order sheet to the order service, asynchronously.
    // The callback runs on the main thread with the parsed reply (nullopt when it does not read);
    // after a transport failure it is not called. context: the callback is dropped once it is gone
    // (the application object when null).
    void postOrderSheet(const QVariantList &masters, const ResultCallback &callback, QObject *context = nullptr) const;

    // The order service's reply: {"resCode", "resMsg", "orderResponseList": [{"code", "msg",
    // "orderNo", "transNo"}...]}, or nullopt when it does not parse or any of these is missing.
    static std::optional<QVariantMap> parseAirvendResult(const QString &reply);
    // An order sheet as XML, without an enclosing root element.
    static QString xmlOfAirvendOrderSheet(const QVariantMap &sheet);
    // The complete request body for an order sheet.
    static QByteArray orderSheetEnvelope(const QVariantList &masters);
};
