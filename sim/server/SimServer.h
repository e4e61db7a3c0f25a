#pragma once

#include "sim/server/FailureMode.h"
#include "sim/server/SoapCodec.h"
#include "sim/server/UploadPolicy.h"

#include "sim/data/SimData.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QString>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

class Connections;

// The simulator's request handling: SOAP services, portal pages, failure modes, upload policy,
// upload recording and the /_sim control endpoints. Shared by the HTTP and HTTPS listeners.
class SimServer
{
public:
    struct Options {
        QString dataDir;
        QDate today;
        QString recordDir;
        QMap<QString, FailureMode> failures;
        UploadPolicy uploads;
    };

    bool init(const Options &options, QString *error);
    // scheme ("http" or "https") is noted in the request log. Every handler runs guarded by connections, which
    // answers 503 instead once the simulator is stopping.
    void install(httplib::Server &server, const QString &scheme, Connections &connections);
    QStringList flightLines();
    // Ends the delays of failure modes, those under way and those still to come: the simulator stops, and a
    // request held back for up to 30 s must not keep it running.
    void stop();

private:
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/xml; charset=utf-8";
        QByteArray body;
    };

    void handleSoap(const httplib::Request &req, httplib::Response &res, const QString &service, const QString &scheme);
    void handlePortal(const httplib::Request &req, httplib::Response &res, const QString &scheme);
    void handleControl(const httplib::Request &req, httplib::Response &res, const QString &what);

    FailureMode modeFor(const QString &operation);
    // The normal reply text or XML of one SOAP request (before failure modes).
    QString normalReply(const SoapRequest &request, const QString &service, int *status);
    Reply finish(const SoapRequest &request, const QString &service, const FailureMode &mode);
    void log(QJsonObject entry, bool upload);
    // Waits that long; false when the simulator stops first.
    bool delay(std::chrono::seconds length);

    static bool isUpload(const QString &service, const QString &operation);
    static QJsonObject headersOf(const httplib::Request &req);

    QMutex m_mutex;
    SimData m_data;
    QString m_recordDir;
    QMap<QString, FailureMode> m_failures;
    UploadPolicy m_uploads;
    QJsonArray m_requests;
    int m_seq = 0;
    int m_recordSeq = 0;

    std::mutex m_stopMutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    int m_held = 0; // requests a delay holds back now
};
