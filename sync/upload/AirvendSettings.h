#pragma once

#include <QString>

// Where the in-flight order service lives. The host and the cabin-price access key are user
// defaults whose defaults are the production values; tests point the host at the simulator.
class AirvendSettings
{
public:
    static const QString kBaseUrlKey;   // scheme://host:port of the order service
    static const QString kSecretKeyKey; // access key of the cabin-price query

    static QString defaultBaseUrl();
    static QString defaultSecretKey();

    static QString baseUrl();
    static QString orderReceiveURL();
    static QString cabinQueryURL();
    // Sent with every price query; never logged.
    static QString secretKey();

    static QString orderServiceNamespace();
    static QString cabinServiceNamespace();
    // 120 s unless the service time-out override is set.
    static qint64 timeoutMs();

    static void setBaseUrl(const QString &url);
    static void setSecretKey(const QString &key);
};
