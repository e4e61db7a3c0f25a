/*
 * Resolves the supplies system's two endpoints, its namespace and its time-outs from user
 * defaults, with built-in fallbacks, and stores overrides. Every getter reads the defaults anew,
 * so a setter takes effect on the next request.
 */
#include "sync/soap/JGPSettings.h"

#include "platform/UserDefaults.h"
#include "sync/soap/SOAPObject.h"

const QString JGPSettings::kBaseUrlKey = QStringLiteral("jgp_base_url");
const QString JGPSettings::kV2BaseUrlKey = QStringLiteral("jgp_v2_base_url");
const QString JGPSettings::kNamespaceKey = QStringLiteral("jgp_namespace");

namespace
{
QString hostSetting(const QString &key, const QString &fallback)
{
    QString url = UserDefaults::standardUserDefaults().stringForKey(key);
    if (url.isEmpty())
        url = fallback;
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
} // namespace

QString JGPSettings::defaultBaseUrl()
{
    return QStringLiteral("http://jgp.orvan.example");
}

QString JGPSettings::defaultV2BaseUrl()
{
    return QStringLiteral("http://10.72.16.21");
}

QString JGPSettings::stateQueryURL()
{
    return hostSetting(kBaseUrlKey, defaultBaseUrl()) + QStringLiteral("/JGP/AirMeals/Service.asmx");
}

QString JGPSettings::sheetPostURL()
{
    return hostSetting(kV2BaseUrlKey, defaultV2BaseUrl()) + QStringLiteral("/JGPV2/AirMeals/Service.asmx");
}

QString JGPSettings::serviceNamespace()
{
    const QString ns = UserDefaults::standardUserDefaults().stringForKey(kNamespaceKey);
    return ns.isEmpty() ? SOAPObject::placeholderNamespace() : ns;
}

qint64 JGPSettings::stateQueryTimeoutMs()
{
    // The base is given in seconds: 10 for this query, 120 for the sheet post.
    return SOAPObject::effectiveTimeoutMs(10);
}

qint64 JGPSettings::sheetPostTimeoutMs()
{
    return SOAPObject::effectiveTimeoutMs(120);
}

void JGPSettings::setBaseUrl(const QString &url)
{
    // The value is stored as given; storing an empty string brings the default back, since the
    // getters treat an empty value as missing.
    UserDefaults::standardUserDefaults().setObject(url, kBaseUrlKey);
}

void JGPSettings::setV2BaseUrl(const QString &url)
{
    UserDefaults::standardUserDefaults().setObject(url, kV2BaseUrlKey);
}

void JGPSettings::setServiceNamespace(const QString &ns)
{
    UserDefaults::standardUserDefaults().setObject(ns, kNamespaceKey);
}
