#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// Client of the order service's cabin-upgrade price query.
class SeatUpgradeService
{
public:
    using ResultCallback = std::function<void(const std::optional<QVariantMap> &result)>;

    // request: "flightNo", "flightDate", "depAirport", "arrAirport". Asynchronous; the callback runs
    // on the main thread with the parsed reply (nullopt when it does not read) and is not called
    // after a transport failure. context: the callback is dropped once it is gone (the application
    // object when null).
    void getSeatUpGradePrice(const QVariantMap &request, const ResultCallback &callback,
                             QObject *context = nullptr) const;

    // {"resCode", "resMsg", "flightSegICabinArray": [{"arrApt", "depApt", "cabinInfos": [{"desCabin",
    // "srcCabin", "priceInfos": [{"amount", "currency", "groupId"}]}]}]}, all leaves texts in document
    // order; nullopt when the reply does not parse or any of these is missing.
    static std::optional<QVariantMap> parseSeatUpGradeResult(const QString &reply);
    // The request body of a price query; the values are escaped.
    static QByteArray queryEnvelope(const QVariantMap &request);
};
