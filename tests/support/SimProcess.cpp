/*
 * Runs the simulator as a child process and talks to it over HTTP. start() builds the command line
 * with arguments(), launches it through spawn(), then reads its standard output line by line until
 * it prints "ready", keeping the ports, CA path and flight lines it reports. stop() ends the child
 * and keeps its error output in m_errorOutput, which errorOutput() also fills while the child
 * runs. The control calls send libcurl requests to the plain port's "/_sim" paths, so they work
 * only after a start that read a port.
 */
#include "tests/support/SimProcess.h"

#include "sync/soap/ServiceSettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>

#include <curl/curl.h>
#include <pthread.h>

#include <csignal>

namespace
{
// libcurl write callback: appends the size*count bytes to the QByteArray given as
// CURLOPT_WRITEDATA and returns that full count, since a smaller return makes curl abort the
// transfer.
size_t appendTo(char *data, size_t size, size_t count, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(data, qsizetype(size * count));
    return size * count;
}
} // namespace

SimProcess::SimProcess() = default;

SimProcess::~SimProcess()
{
    stop();
}

QStringList SimProcess::arguments(const QString &folder)
{
    // The simulator ends when its input pipe closes, which the kernel does when this process ends however it
    // ends (abort, crash, kill -9), and then removes the folder that our own destructors would have removed.
    const QDir dir(folder);
    // Both ports are given as 0; the ports actually used come back on the simulator's output,
    // where start() reads them.
    return {QStringLiteral("--port"),
            QStringLiteral("0"),
            QStringLiteral("--https-port"),
            QStringLiteral("0"),
            QStringLiteral("--ca-out"),
            dir.filePath(QStringLiteral("ca.pem")),
            QStringLiteral("--record"),
            dir.filePath(QStringLiteral("uploads")),
            QStringLiteral("--watch-stdin"),
            QStringLiteral("--remove-at-exit"),
            folder};
}

void SimProcess::spawn(QProcess &process, const QString &program, const QStringList &args)
{
    // The simulator blocks SIGINT and SIGTERM in its first lines, to take them once it has started; one that
    // came before (the dynamic loader takes tens of milliseconds, and Ctrl-C reaches the whole process group)
    // would end it by default and leave the folder. Started with them blocked (the mask is inherited through
    // fork and exec), it finds such a signal pending instead.
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // SIG_BLOCK adds the two signals to this thread's mask and saves the old mask in before; the
    // SIG_SETMASK after the start restores it exactly, so this process takes those signals again.
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    process.start(program, args);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool SimProcess::start(const QStringList &extraArgs, int timeoutMs)
{
    // A second start() replaces any running simulator, and the previous run's results are cleared
    // so that a failed start leaves no stale port or CA path.
    stop();
    m_error.clear();
    m_flightLines.clear();
    m_port = m_httpsPort = 0;
    m_caFile.clear();

    const QString program = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VAKO_SIM"));
    if (program.isEmpty() || !QFile::exists(program)) {
        m_error = QStringLiteral("VAKO_SIM does not name the simulator: '%1'").arg(program);
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }

    // The error output is cleared only once the checks above pass, so after an early failure
    // errorOutput() still holds the previous run's text.
    m_errorOutput.clear();
    m_process = std::make_unique<QProcess>();
    // Separate channels keep the error output out of the standard-output lines parsed below.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    if (!m_environment.isEmpty())
        m_process->setProcessEnvironment(m_environment);
    spawn(*m_process, program, arguments(m_dir->path()) + extraArgs);
    if (!m_process->waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("vako-sim did not start: %1").arg(m_process->errorString());
        return false;
    }

    // One deadline for the whole read, so timeoutMs bounds the wait for "ready" in total, not per
    // line.
    const QDeadlineTimer deadline(timeoutMs);
    bool ready = false;
    while (!ready && !deadline.hasExpired()) {
        // Waits only when no whole line is buffered; a wait that ends with nothing to read
        // (timeout or the child gone) ends the loop. The floor of 1 ms keeps the wait from being 0
        // as the deadline runs out.
        if (!m_process->canReadLine() && !m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        while (m_process->canReadLine()) {
            const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
            // The mid() offsets are the prefix lengths: "listening on " is 13 characters, so
            // "listening on 54321" gives port 54321; "https listening on " is 19 and "ca " is 3.
            if (line.startsWith(QLatin1String("listening on ")))
                m_port = line.mid(13).toInt();
            else if (line.startsWith(QLatin1String("https listening on ")))
                m_httpsPort = line.mid(19).toInt();
            else if (line.startsWith(QLatin1String("ca ")))
                m_caFile = line.mid(3);
            else if (line.startsWith(QLatin1String("flight ")))
                m_flightLines << line;
            else if (line == QLatin1String("ready"))
                ready = true;
        }
    }
    // Only the plain port is required, since control() uses it; a missing HTTPS port or CA file is
    // not an error here.
    if (!ready || m_port <= 0) {
        m_error = QStringLiteral("vako-sim did not come up: %1").arg(errorOutput().trimmed());
        stop();
        return false;
    }
    return true;
}

bool SimProcess::stop()
{
    if (!m_process)
        return true;
    // Stays true when the child had already ended before stop().
    bool byItself = true;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        byItself = m_process->waitForFinished(3000);
        if (!byItself) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
    // The exit status and code count even when the child ended before stop(), so an earlier crash
    // makes this false.
    const bool clean = byItself && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    // Read before the QProcess is destroyed, so the text survives for errorOutput().
    m_errorOutput += m_process->readAllStandardError();
    m_process.reset();
    return clean;
}

QString SimProcess::errorOutput() const
{
    // readAllStandardError empties the channel, so each call appends only what is new and the
    // mutable buffer keeps the whole text.
    if (m_process)
        m_errorOutput += m_process->readAllStandardError();
    return QString::fromUtf8(m_errorOutput);
}

bool SimProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 SimProcess::processId() const
{
    return m_process ? m_process->processId() : 0;
}

QString SimProcess::baseUrl() const
{
    // Before a successful start the port is 0 and the URL ends in ":0".
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString SimProcess::httpsBaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_httpsPort);
}

QString SimProcess::serviceUrl(bool https) const
{
    return (https ? httpsBaseUrl() : baseUrl()) + QStringLiteral("/DCJsonECIF.asmx");
}

QString SimProcess::recordDir() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("uploads")) : QString();
}

QList<QPair<QString, QString>> SimProcess::flights() const
{
    QList<QPair<QString, QString>> list;
    for (const QString &line : m_flightLines) {
        // A line "flight N day D" splits into four parts, giving (N, D); lines with fewer parts
        // are skipped.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() >= 4)
            list.append({parts.at(1), parts.at(3)});
    }
    return list;
}

bool SimProcess::control(const QByteArray &method, const QString &path, const QByteArray &body, QByteArray *reply) const
{
    // m_port is set only by start(), so before any start no request is tried.
    if (m_port <= 0)
        return false;
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    const QByteArray url = (baseUrl() + path).toUtf8();
    QByteArray out;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
    struct curl_slist *headers = curl_slist_append(nullptr, "Content-Type: text/plain; charset=utf-8");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Any other method stays curl's default GET; the explicit size lets the body hold zero bytes.
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // Stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // The reply body is handed back even when the status is not 200.
    if (reply)
        *reply = out;
    return rc == CURLE_OK && status == 200;
}

bool SimProcess::setFailure(const QString &operation, const QString &mode)
{
    // The body is "operation=mode", e.g. "GetSeatView=hostbusy".
    return control("POST", QStringLiteral("/_sim/fail"), (operation + QLatin1Char('=') + mode).toUtf8(), nullptr);
}

bool SimProcess::setUploadPolicy(const QString &policy)
{
    return control("POST", QStringLiteral("/_sim/uploads"), policy.toUtf8(), nullptr);
}

bool SimProcess::reset()
{
    return control("POST", QStringLiteral("/_sim/reset"), QByteArray(), nullptr);
}

QJsonArray SimProcess::requests() const
{
    QByteArray reply;
    if (!control("GET", QStringLiteral("/_sim/requests"), QByteArray(), &reply))
        return QJsonArray();
    return QJsonDocument::fromJson(reply).array();
}

int SimProcess::heldRequests() const
{
    QByteArray reply;
    bool ok = false;
    const int held =
        control("GET", QStringLiteral("/_sim/held"), QByteArray(), &reply) ? reply.trimmed().toInt(&ok) : -1;
    return ok ? held : -1;
}

QJsonObject SimProcess::lastRequest(const QString &operation) const
{
    const QJsonArray all = requests();
    // Scans from the end, so the newest match wins; an empty operation matches the newest request.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        const QJsonObject r = all.at(i).toObject();
        if (operation.isEmpty() || r.value(QStringLiteral("operation")).toString() == operation)
            return r;
    }
    return QJsonObject();
}

QList<QJsonObject> SimProcess::recordedUploads() const
{
    QList<QJsonObject> list;
    const QDir dir(recordDir());
    // Files in name order; a missing folder gives an empty list, unreadable files are skipped.
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            list.append(QJsonDocument::fromJson(f.readAll()).object());
    }
    return list;
}

void SimProcess::useForMainService(bool https) const
{
    ServiceSettings::setBaseUrl(https ? httpsBaseUrl() : baseUrl());
    // Empty when the simulator printed no "ca" line.
    ServiceSettings::setExtraCaFile(m_caFile);
}
