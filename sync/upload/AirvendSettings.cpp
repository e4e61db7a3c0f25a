/*
 * Resolves the order service's endpoints and access key from user defaults, falling back to
 * built-in values. The setters write the same keys the getters read, so a change applies from the
 * next call on.
 */
#include "sync/upload/AirvendSettings.h"

#include "platform/UserDefaults.h"
#include "sync/soap/SOAPObject.h"

const QString AirvendSettings::kBaseUrlKey = QStringLiteral("airvend_base_url");
const QString AirvendSettings::kSecretKeyKey = QStringLiteral("airvend_secret_key");

namespace
{
QString stringOr(const QString &key, const QString &fallback)
{
    const QString v = UserDefaults::standardUserDefaults().stringForKey(key);
    // An empty stored string counts as unset, so storing "" brings back the default.
    return v.isEmpty() ? fallback : v;
}
} // namespace

QString AirvendSettings::defaultBaseUrl()
{
    return QStringLiteral("http://airvend.orvan.example:8080");
}

QString AirvendSettings::defaultSecretKey()
{
    return QStringLiteral("VKCabin2024");
}

QString AirvendSettings::baseUrl()
{
    QString url = stringOr(kBaseUrlKey, defaultBaseUrl());
    // Every trailing slash goes, so the fixed paths below join with exactly one slash; a stored
    // host ending in "//" loses both.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString AirvendSettings::orderReceiveURL()
{
    return baseUrl() + QStringLiteral("/airvendservice/services/flightOrderReceive");
}

QString AirvendSettings::cabinQueryURL()
{
    return baseUrl() + QStringLiteral("/airvendservice/services/cabinQuery");
}

QString AirvendSettings::secretKey()
{
    return stringOr(kSecretKeyKey, defaultSecretKey());
}

QString AirvendSettings::orderServiceNamespace()
{
    // The namespaces are fixed and do not follow baseUrl, so pointing the host elsewhere keeps
    // them.
    return QStringLiteral("http://receive.airvend.orvan.example/");
}

QString AirvendSettings::cabinServiceNamespace()
{
    return QStringLiteral("http://query.airvend.orvan.example/");
}

qint64 AirvendSettings::timeoutMs()
{
    // 120 is in seconds and is handed over for SOAPObject to apply any override.
    return SOAPObject::effectiveTimeoutMs(120);
}

void AirvendSettings::setBaseUrl(const QString &url)
{
    UserDefaults::standardUserDefaults().setObject(url, kBaseUrlKey);
}

void AirvendSettings::setSecretKey(const QString &key)
{
    UserDefaults::standardUserDefaults().setObject(key, kSecretKeyKey);
}
