#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The bundled simulator vako-sim ($VAKO_SIM) as a child process on 127.0.0.1 with free ports,
// its own CA file and upload folder in a temporary directory. Stopped when the object goes, and also when
// this process ends without destructors (abort, crash, kill -9): the simulator then stops by itself and
// removes the temporary directory.
class SimProcess
{
public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    // Extra arguments go after the defaults (e.g. "--fail", "GetSeatView=hostbusy", "--today", "2024-05-01").
    // False with errorString() when the simulator is missing or does not come up in time.
    bool start(const QStringList &extraArgs = {}, int timeoutMs = 20000);
    // Tells the simulator to stop (SIGTERM) and waits for it; kills it when it has not ended within 3 s, and a
    // simulator killed leaves its folders behind. True when it ended by itself with exit code 0, or none ran.
    bool stop();
    bool isRunning() const;
    // The environment start() gives the simulator; by default this process's own.
    void setEnvironment(const QProcessEnvironment &environment) { m_environment = environment; }
    // What the simulator has written to its error output since it was started, kept once it has stopped.
    QString errorOutput() const;

    // The arguments start() gives the simulator, with folder as its scratch folder (CA file, uploads), which it
    // removes as it stops; and how start() starts it, with SIGINT and SIGTERM blocked until its own code takes
    // them.
    static QStringList arguments(const QString &folder);
    static void spawn(QProcess &process, const QString &program, const QStringList &args);
    // The simulator's process id; 0 when it is not running.
    qint64 processId() const;
    QString errorString() const { return m_error; }

    int port() const { return m_port; }
    int httpsPort() const { return m_httpsPort; }
    QString baseUrl() const;
    QString httpsBaseUrl() const;
    // The main service endpoint, "/DCJsonECIF.asmx", over HTTP or HTTPS.
    QString serviceUrl(bool https = false) const;
    QString caFile() const { return m_caFile; }
    QString recordDir() const;
    // "flight NO day yyyy-MM-dd" as printed, and the same split into (number, day).
    QStringList flightLines() const { return m_flightLines; }
    QList<QPair<QString, QString>> flights() const;

    // Run-time control; false when the simulator refused or did not answer.
    bool setFailure(const QString &operation, const QString &mode);
    bool setUploadPolicy(const QString &policy);
    bool reset();
    // Every request received so far, as the simulator decoded it (oldest first).
    QJsonArray requests() const;
    // The newest request of that operation (any operation when empty); empty object when none.
    QJsonObject lastRequest(const QString &operation = QString()) const;
    // How many requests a delay failure mode holds back now; -1 when the simulator did not answer.
    int heldRequests() const;
    // The upload files written so far, in order.
    QList<QJsonObject> recordedUploads() const;

    // Points the main web-service settings (user defaults) at this simulator and trusts its CA.
    void useForMainService(bool https = false) const;

private:
    bool control(const QByteArray &method, const QString &path, const QByteArray &body, QByteArray *reply) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QProcessEnvironment m_environment; // empty: this process's own
    mutable QByteArray m_errorOutput;
    int m_port = 0;
    int m_httpsPort = 0;
    QString m_caFile;
    QStringList m_flightLines;
    QString m_error;
};
