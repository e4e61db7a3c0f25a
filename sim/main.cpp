// vako-sim: the airline's web services on 127.0.0.1 for development and tests.
#include "sim/server/CertGen.h"
#include "sim/server/Connections.h"
#include "sim/server/FailureMode.h"
#include "sim/server/SimServer.h"
#include "sim/server/UploadPolicy.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <pthread.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace
{

void say(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int fail(const QString &message)
{
    std::fputs(("vako-sim: " + message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 2;
}

// Binds to the port (0 = any free one); answers the port or -1.
int bindServer(httplib::Server &server, const QString &host, int port)
{
    server.set_read_timeout(30);
    server.set_payload_max_length(64 * 1024 * 1024);
    const std::string h = host.toStdString();
    if (port == 0)
        return server.bind_to_any_port(h);
    return server.bind_to_port(h, port) ? port : -1;
}

// Removes a folder when main returns, whichever way it returns.
class FolderRemover
{
public:
    explicit FolderRemover(const QString &path) : m_path(path) {}
    ~FolderRemover()
    {
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
    }
    FolderRemover(const FolderRemover &) = delete;
    FolderRemover &operator=(const FolderRemover &) = delete;

private:
    QString m_path;
};

// How long a stop waits for the replies being written before it cuts their connections.
constexpr std::chrono::seconds kReplyGrace(2);

// A server's listening loop on a thread of its own, stopped and joined when the object goes.
class Listener
{
public:
    Listener(httplib::Server &server, int port)
        : m_server(server), m_port(port), m_thread([this] {
              m_server.listen_after_bind();
              m_ended = true;
          })
    {
    }
    ~Listener()
    {
        stop();
        // What is still open once the replies in progress had their time is cut, so that the workers end.
        Connections::endAll({m_port});
        m_thread.join();
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    // The loop takes no more connections; a connection ends once the request it is answering, if any, has its
    // reply written, or an idle one once its next request comes or its keep-alive time runs out. Safe to call again:
    // the server's own stop() would shut and close its listening socket once more, by then an invalid one, as long as
    // a worker runs.
    void stop()
    {
        if (m_stopped.exchange(true))
            return;
        // stop() does nothing before the loop runs, and the loop would then never end.
        waitUntilRunning();
        m_server.stop();
    }
    // True once the loop and every connection's worker have ended.
    bool ended() const { return m_ended; }

    // True once the loop takes connections; false when it has already ended, which only a failure does
    // before stop().
    bool waitUntilRunning() const
    {
        while (!m_server.is_running()) {
            if (m_ended)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    httplib::Server &m_server;
    const int m_port;
    std::atomic<bool> m_ended = false;
    std::atomic<bool> m_stopped = false;
    std::thread m_thread; // last: it starts once the members it uses are made
};

// Stops the simulator as SIGTERM does once standard input reaches its end. The parent holds the pipe's
// other end; the kernel closes it when the parent ends, however it ends (kill -9 included), so a
// simulator started by a test never outlives it.
void stopAtEndOfInput()
{
    std::thread([] {
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0 || (n < 0 && errno == EINTR))
                continue;
            break;
        }
        ::kill(::getpid(), SIGTERM);
    }).detach();
}

} // namespace

int main(int argc, char **argv)
{
    // SIGINT/SIGTERM are taken by sigwait once the servers run. Blocked before anything else and before
    // any thread starts (threads inherit the mask), a stop that comes while the simulator starts waits
    // for that instead of ending the process by default, which would leave the --remove-at-exit folder.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Whoever reads our output may be gone already; a write must not end the process either.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vako-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local simulator of the airline's web services: the main SOAP service "
                       "(/DCJsonECIF.asmx), the supplies service (/JGP/AirMeals/Service.asmx, "
                       "/JGPV2/AirMeals/Service.asmx), the in-flight order service "
                       "(/airvendservice/services/flightOrderReceive, .../cabinQuery) and the crew portal "
                       "(/sso/sso-login.do and its pages), over HTTP and HTTPS.\n\n"
                       "At start-up it prints 'listening on PORT', 'https listening on PORT', 'ca PATH', one "
                       "'flight NO day yyyy-MM-dd' line per fixture flight and 'ready'.\n\n"
                       "Control at run time (plain HTTP bodies):\n"
                       "  POST /_sim/fail      OP=MODE (one per line; OP '*' = every operation; MODE none clears)\n"
                       "  POST /_sim/uploads   POLICY\n"
                       "  POST /_sim/reset     clears failure modes, the request log and the recorded uploads; uploads "
                       "back to accept\n"
                       "  GET  /_sim/requests  JSON array of the requests received, as decoded\n"
                       "  GET  /_sim/held      how many requests a delay holds back now\n\n"
                       "Stopping (SIGINT, SIGTERM, or the end of input with --watch-stdin): no request is run from "
                       "then on. Only requests being answered get 503 'vako-sim is stopping' instead: one held back by "
                       "a delay, or one whose handler begins once stopping while its connection is still being read "
                       "(once the stop has ended reading on that connection, the request is closed without a reply "
                       "instead). Every other request is closed without a reply and was never run: one left unread "
                       "(waiting for a free worker, say), one whose body is still arriving, one read but not yet "
                       "begun. Idle connections end at once. A reply being "
                       "written gets up to %1 s to go out whole; connections still open then are cut, which the error "
                       "output says. A handler still at work then (a large upload received just before the stop) runs "
                       "to its end after its client was cut, and the simulator ends only after it: its effect stays "
                       "(the upload is recorded) and its reply is lost. So a request closed without a reply was never "
                       "run, except that one.\n\n")
            .arg(kReplyGrace.count()) +
        FailureMode::helpText() +
        QStringLiteral("\nUpload policies: accept | reject | reject-sheet | accept:ORDERNO,ORDERNO,...\n"));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("HTTP port; 0 picks a free one (default)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption httpsPortOpt(
        QStringLiteral("https-port"), QStringLiteral("HTTPS port; 0 picks a free one (default), -1 disables HTTPS."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption hostOpt(QStringLiteral("host"),
                                     QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                     QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption caOutOpt(QStringLiteral("ca-out"),
                                      QStringLiteral("Where to write the generated CA certificate (PEM); default a "
                                                     "file in a temporary folder removed at exit."),
                                      QStringLiteral("PATH"));
    const QCommandLineOption dataOpt(QStringLiteral("data"),
                                     QStringLiteral("Read the fixtures from DIR instead of the built-in ones."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption todayOpt(QStringLiteral("today"),
                                      QStringLiteral("The simulator's today (yyyy-MM-dd); default the system date."),
                                      QStringLiteral("DATE"));
    const QCommandLineOption recordOpt(QStringLiteral("record"),
                                       QStringLiteral("Write every upload received as a JSON file into DIR."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption failOpt(QStringLiteral("fail"),
                                     QStringLiteral("Failure mode of an operation (repeatable); see below."),
                                     QStringLiteral("OP=MODE"));
    const QCommandLineOption uploadsOpt(QStringLiteral("uploads"),
                                        QStringLiteral("How uploads are answered (default accept); see below."),
                                        QStringLiteral("POLICY"), QStringLiteral("accept"));
    const QCommandLineOption watchStdinOpt(
        QStringLiteral("watch-stdin"),
        QStringLiteral("Stop when standard input reaches its end: for a parent that starts the simulator with a "
                       "pipe as its input, so that it ends with the parent however the parent ends. Off by default: "
                       "a terminal or /dev/null as input is fine."));
    const QCommandLineOption removeAtExitOpt(
        QStringLiteral("remove-at-exit"),
        QStringLiteral("Remove DIR and everything in it when the simulator stops (the parent's scratch folder "
                       "holding --ca-out and --record)."),
        QStringLiteral("DIR"));
    parser.addOptions({portOpt, httpsPortOpt, hostOpt, caOutOpt, dataOpt, todayOpt, recordOpt, failOpt, uploadsOpt,
                       watchStdinOpt, removeAtExitOpt});
    parser.process(app);
    const FolderRemover scratch(
        parser.isSet(removeAtExitOpt) ? QFileInfo(parser.value(removeAtExitOpt)).absoluteFilePath() : QString());

    SimServer::Options options;
    options.dataDir = parser.value(dataOpt);
    options.recordDir = parser.value(recordOpt);
    if (parser.isSet(todayOpt)) {
        options.today = QDate::fromString(parser.value(todayOpt), QStringLiteral("yyyy-MM-dd"));
        if (!options.today.isValid())
            return fail(QStringLiteral("--today needs yyyy-MM-dd"));
    }
    for (const QString &f : parser.values(failOpt)) {
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        bool ok = eq > 0;
        QString error = QStringLiteral("--fail needs OP=MODE");
        const FailureMode mode = ok ? FailureMode::parse(f.mid(eq + 1), &ok, &error) : FailureMode();
        if (!ok)
            return fail(error);
        options.failures.insert(f.left(eq).trimmed(), mode);
    }
    {
        bool ok = false;
        options.uploads = UploadPolicy::parse(parser.value(uploadsOpt), &ok);
        if (!ok)
            return fail(QStringLiteral("unknown upload policy: %1").arg(parser.value(uploadsOpt)));
    }
    bool portOk = false, httpsPortOk = false;
    const int port = parser.value(portOpt).toInt(&portOk);
    const int httpsPort = parser.value(httpsPortOpt).toInt(&httpsPortOk);
    if (!portOk || port < 0 || port > 65535 || !httpsPortOk || httpsPort < -1 || httpsPort > 65535)
        return fail(QStringLiteral("bad port number"));
    const QString host = parser.value(hostOpt);

    SimServer sim;
    QString error;
    if (!sim.init(options, &error))
        return fail(error);

    if (parser.isSet(watchStdinOpt))
        stopAtEndOfInput();

    // Declared before the servers: their workers report to it until the listeners have joined them.
    Connections connections;
    // Replies go out as they are written, as web servers send them: with Nagle's algorithm a reply's later
    // writes on a kept-alive connection wait for the client's delayed acknowledgement of the first (about
    // 40 ms a request), which made every download look slow and hid the client's own costs.
    httplib::Server http;
    http.set_tcp_nodelay(true);
    sim.install(http, QStringLiteral("http"), connections);
    connections.watch(http);
    const int httpBound = bindServer(http, host, port);
    if (httpBound < 0)
        return fail(QStringLiteral("cannot listen on %1:%2").arg(host).arg(port));

    CertGen certs;
    std::unique_ptr<httplib::SSLServer> https;
    int httpsBound = -1;
    QString caPath;
    std::optional<FolderRemover> tempCaDir;
    if (httpsPort >= 0) {
        if (!certs.generate())
            return fail(QStringLiteral("cannot generate the certificates"));
        https = std::make_unique<httplib::SSLServer>(certs.serverCert(), certs.serverKey());
        if (!https->is_valid())
            return fail(QStringLiteral("cannot set up TLS"));
        https->set_tcp_nodelay(true);
        sim.install(*https, QStringLiteral("https"), connections);
        connections.watch(*https);
        httpsBound = bindServer(*https, host, httpsPort);
        if (httpsBound < 0)
            return fail(QStringLiteral("cannot listen on %1:%2").arg(host).arg(httpsPort));

        caPath = parser.value(caOutOpt);
        if (caPath.isEmpty()) {
            const QString dir =
                QDir::temp().filePath(QStringLiteral("vako-sim-%1").arg(QCoreApplication::applicationPid()));
            tempCaDir.emplace(dir);
            QDir().mkpath(dir);
            caPath = QDir(dir).filePath(QStringLiteral("ca.pem"));
        } else {
            QDir().mkpath(QFileInfo(caPath).absolutePath());
        }
        QFile ca(caPath);
        if (!ca.open(QIODevice::WriteOnly | QIODevice::Truncate) || ca.write(certs.caPem()) < 0)
            return fail(QStringLiteral("cannot write the CA file %1").arg(caPath));
        ca.close();
        caPath = QFileInfo(caPath).absoluteFilePath();
    }

    // "ready" only once both loops run: clients may connect, and a stop taken from now on finds a loop to end.
    Listener httpListener(http, httpBound);
    std::optional<Listener> httpsListener;
    if (https)
        httpsListener.emplace(*https, httpsBound);
    if (!httpListener.waitUntilRunning() || (httpsListener && !httpsListener->waitUntilRunning()))
        return fail(QStringLiteral("a server stopped as it started"));

    say(QStringLiteral("listening on %1").arg(httpBound));
    if (https) {
        say(QStringLiteral("https listening on %1").arg(httpsBound));
        say(QStringLiteral("ca %1").arg(caPath));
    }
    for (const QString &line : sim.flightLines())
        say(line);
    say(QStringLiteral("ready"));

    int signal = 0;
    sigwait(&stopSignals, &signal);
    // No request is run from here on (one whose handler begins gets a 503 instead while the stop has not yet ended
    // reading on its connection, and is closed unanswered after that), requests held back by a delay are answered
    // 503 at once, and the servers take no more connections; those still waiting for a free worker are closed
    // unread. The replies being written then get a moment to go out whole, while every other connection
    // ends at once: idle, or with a request still arriving, which will not be run. Whatever is still open when the
    // grace runs out is cut, and said so; a handler still at work then (a very large upload received just before
    // the stop) runs to its end, its work done and its reply lost, before the listeners can join it.
    connections.stop();
    sim.stop();
    std::set<int> ports{httpBound};
    httpListener.stop();
    if (httpsListener) {
        ports.insert(httpsBound);
        httpsListener->stop();
    }
    const auto allEnded = [&] { return httpListener.ended() && (!httpsListener || httpsListener->ended()); };
    const auto deadline = std::chrono::steady_clock::now() + kReplyGrace;
    while (!allEnded() && std::chrono::steady_clock::now() < deadline) {
        connections.endReading(ports);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!allEnded()) {
        const int cut = Connections::endAll(ports);
        std::fprintf(stderr, "vako-sim: the stop's grace of %lld s ran out; %d connection(s) cut\n",
                     static_cast<long long>(kReplyGrace.count()), cut);
    }
    return 0;
}
