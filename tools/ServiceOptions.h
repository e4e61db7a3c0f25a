#pragma once

// The options every headless command that talks to the web service takes: --home DIR, --service URL
// and --ca FILE, and how they set up the process (the app home, its user defaults, the service's base
// address and the extra trusted certificate).
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "sync/soap/ServiceSettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QList>
#include <QString>

struct ServiceOptions {
    QCommandLineOption home{QStringLiteral("home"), QStringLiteral("App home (Library/, Documents/)."),
                            QStringLiteral("DIR")};
    QCommandLineOption service{QStringLiteral("service"),
                               QStringLiteral("Web-service host URL, e.g. https://127.0.0.1:8443."),
                               QStringLiteral("URL")};
    QCommandLineOption ca{QStringLiteral("ca"), QStringLiteral("Extra trusted CA certificate (PEM)."),
                          QStringLiteral("FILE")};

    QList<QCommandLineOption> all() const { return {home, service, ca}; }

    // The CA file given but not readable; null when there is none or it reads.
    QString unreadableCa(const QCommandLineParser &parser) const
    {
        if (parser.isSet(ca) && !QFileInfo(parser.value(ca)).isReadable())
            return parser.value(ca);
        return QString();
    }

    // Points the process at the home (homePath, as the command resolved --home) and the service.
    void apply(const QCommandLineParser &parser, const QString &homePath) const
    {
        AppPaths::setHome(homePath);
        UserDefaults::standardUserDefaults().reload();
        ServiceSettings::setBaseUrl(ServiceSettings::baseUrlOf(parser.value(service)));
        if (parser.isSet(ca))
            ServiceSettings::setExtraCaFile(QFileInfo(parser.value(ca)).absoluteFilePath());
    }
};
