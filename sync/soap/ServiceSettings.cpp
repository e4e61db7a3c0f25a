/*
 * Reads and writes the web service's settings in the user defaults. Each getter falls back to a
 * production value when its key holds nothing. Each setter stores an invalid QVariant for an empty
 * path or text, or for a time-out that is not positive. The base URL feeds both endpoint
 * addresses.
 */
#include "sync/soap/ServiceSettings.h"

#include <QRegularExpression>

#include "platform/UserDefaults.h"

#include <QMutex>
#include <QUrl>
#include <QUuid>

const QString ServiceSettings::kBaseUrlKey = QStringLiteral("ws_base_url");
const QString ServiceSettings::kNamespaceKey = QStringLiteral("ws_namespace");
const QString ServiceSettings::kExtraCaFileKey = QStringLiteral("ws_extra_ca_file");
const QString ServiceSettings::kTimeoutOverrideKey = QStringLiteral("ws_timeout_override_ms");
const QString ServiceSettings::kDeviceSNKey = QStringLiteral("ws_device_sn");

namespace
{
// An empty stored text counts as unset, so a missing key and "" both give the fallback.
QString stringOr(const QString &key, const QString &fallback)
{
    const QString v = UserDefaults::standardUserDefaults().stringForKey(key);
    return v.isEmpty() ? fallback : v;
}
} // namespace

QString ServiceSettings::defaultBaseUrl()
{
    return QStringLiteral("https://ws.orvan.example");
}

QString ServiceSettings::defaultNamespace()
{
    return QStringLiteral("http://tempuri.org/");
}

QString ServiceSettings::baseUrl()
{
    QString url = stringOr(kBaseUrlKey, defaultBaseUrl());
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString ServiceSettings::serviceURL()
{
    return baseUrl() + QStringLiteral("/DCJsonECIF.asmx");
}

QString ServiceSettings::testServiceURL()
{
    const QUrl base(baseUrl());
    return QStringLiteral("http://%1:8663/dcjsonecif.asmx").arg(base.host());
}

QString ServiceSettings::serviceNamespace()
{
    return stringOr(kNamespaceKey, defaultNamespace());
}

QString ServiceSettings::extraCaFile()
{
    return UserDefaults::standardUserDefaults().stringForKey(kExtraCaFileKey);
}

qint64 ServiceSettings::timeoutOverrideMs()
{
    const qint64 ms = UserDefaults::standardUserDefaults().integerForKey(kTimeoutOverrideKey);
    // Zero or a negative setting reads as 0, meaning no override.
    return ms > 0 ? ms : 0;
}

QString ServiceSettings::deviceSN()
{
    static QMutex mutex;
    // The lock makes the read and the first write one step, so two callers at once store a single
    // identifier.
    QMutexLocker lock(&mutex);
    auto &defaults = UserDefaults::standardUserDefaults();
    QString sn = defaults.stringForKey(kDeviceSNKey);
    if (sn.isEmpty()) {
        sn = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        defaults.setObject(sn, kDeviceSNKey);
    }
    return sn;
}

void ServiceSettings::setBaseUrl(const QString &url)
{
    UserDefaults::standardUserDefaults().setObject(url.isEmpty() ? QVariant() : QVariant(url), kBaseUrlKey);
}

void ServiceSettings::setServiceNamespace(const QString &ns)
{
    UserDefaults::standardUserDefaults().setObject(ns.isEmpty() ? QVariant() : QVariant(ns), kNamespaceKey);
}

void ServiceSettings::setExtraCaFile(const QString &path)
{
    UserDefaults::standardUserDefaults().setObject(path.isEmpty() ? QVariant() : QVariant(path), kExtraCaFileKey);
}

void ServiceSettings::setTimeoutOverrideMs(qint64 ms)
{
    UserDefaults::standardUserDefaults().setObject(ms > 0 ? QVariant(ms) : QVariant(), kTimeoutOverrideKey);
}

QString ServiceSettings::baseUrlOf(const QString &url)
{
    QString base = url.trimmed();
    static const QRegularExpression endpoint(QStringLiteral("/(DCJsonECIF|dcjsonecif)\\.asmx/?$"));
    base.remove(endpoint);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}
