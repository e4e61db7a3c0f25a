#pragma once

#include <QString>

// Where the supplies system lives. Hosts and namespace are user defaults whose defaults are the deployment's
// values; tests point the hosts at the simulator. An https host is validated like every other service.
class JGPSettings
{
public:
    static const QString kBaseUrlKey;   // scheme://host[:port] of the state query ("IF03")
    static const QString kV2BaseUrlKey; // the second version's private address (the sheet post, "IF02")
    static const QString kNamespaceKey; // the service's XML namespace

    static QString defaultBaseUrl();
    static QString defaultV2BaseUrl();

    static QString stateQueryURL();
    static QString sheetPostURL();
    static QString serviceNamespace();
    // 10 s for the state query, 120 s for the sheet post, unless the service time-out override is set.
    static qint64 stateQueryTimeoutMs();
    static qint64 sheetPostTimeoutMs();

    static void setBaseUrl(const QString &url);
    static void setV2BaseUrl(const QString &url);
    static void setServiceNamespace(const QString &ns);
};
