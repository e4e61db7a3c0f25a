#pragma once

#include <QString>

// Where the main web service lives and how we reach it. Every value is a user default whose
// default is the production value; tests point them at the local simulator.
class ServiceSettings
{
public:
    // User-default keys.
    static const QString kBaseUrlKey;         // scheme://host[:port] of the web-service host
    static const QString kNamespaceKey;       // the service's XML namespace
    static const QString kExtraCaFileKey;     // PEM file of an extra trusted CA ("" = system CAs only)
    static const QString kTimeoutOverrideKey; // milliseconds replacing every time-out (0 = none)
    static const QString kDeviceSNKey;        // this installation's device identifier

    static QString defaultBaseUrl();
    static QString defaultNamespace();

    static QString baseUrl();
    // The production endpoint: "/DCJsonECIF.asmx" on the base URL.
    static QString serviceURL();
    // The test endpoint: "/dcjsonecif.asmx" over plain HTTP at port 8663 of the same host.
    static QString testServiceURL();
    static QString serviceNamespace();
    static QString extraCaFile();
    static qint64 timeoutOverrideMs();
    // Made once per installation (a random UUID) and kept in the user defaults.
    static QString deviceSN();

    static void setBaseUrl(const QString &url);
    // The base URL of a service host as typed; a URL naming the main endpoint itself is cut back to its host.
    static QString baseUrlOf(const QString &url);
    static void setServiceNamespace(const QString &ns);
    static void setExtraCaFile(const QString &path);
    static void setTimeoutOverrideMs(qint64 ms);
};
