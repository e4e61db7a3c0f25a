// A simulator started through the tests' helper ends with the process that started it, however that
// process ends, and its temporary folder goes with it: a test that aborts, crashes or is killed leaves
// no simulator behind holding ports and files, even while the simulator is still starting. Told to stop
// at any moment of its start-up, the simulator ends all the same; told to stop once clients have used it,
// it ends by itself and removes its folders: at once, or once the replies it is writing have gone out whole
// or have had their grace. Every request it has run is answered, and one it closes without a reply was never run,
// short of a handler still at work when the grace runs out.
#include "sync/soap/HttpClient.h"
#include "tests/support/SimProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <future>
#include <mutex>
#include <pthread.h>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace
{

// True while that process runs the simulator: a pid taken by another program, or a zombie that nobody
// reaps (its executable link is gone), is not the simulator any more.
bool simRunning(qint64 pid)
{
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !exe.isEmpty() && exe == QFileInfo(qEnvironmentVariable("VAKO_SIM")).canonicalFilePath();
}

const QByteArray kHelloWorld = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                               "<HelloWorld xmlns=\"http://tempuri.org/\"/></soap:Body></soap:Envelope>";

// An upload's envelope up to its one parameter's text, and from there on.
const QByteArray kUploadHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                               "<SubmitTest xmlns=\"http://tempuri.org/\"><input>";
const QByteArray kUploadTail = "</input></SubmitTest></soap:Body></soap:Envelope>";

HttpRequest soapRequest(const SimProcess &sim, bool https, const QByteArray &operation, const QByteArray &body)
{
    HttpRequest request;
    request.url = sim.serviceUrl(https);
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", "\"http://tempuri.org/" + operation + '"'}};
    request.body = body;
    request.extraCaFile = sim.caFile();
    return request;
}

bool blocked(int signal)
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

// Starts the simulator with the socket check preloaded, which aborts it on a socket call on an invalid descriptor.
bool startChecked(SimProcess &sim, const QStringList &extraArgs = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VAKO_SOCKETCHECK));
    sim.setEnvironment(environment);
    return sim.start(extraArgs);
}

// The simulator says on its error output when its stop had to cut connections still open at the end of its grace;
// a stop with nothing left to answer ends at once instead.
bool cutAtGraceEnd(const SimProcess &sim)
{
    return sim.errorOutput().contains(QLatin1String("grace"));
}

// True while something listens on that port of 127.0.0.1.
bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The upload texts of the files a simulator recorded into folder.
QStringList recordedInputs(const QString &folder)
{
    QStringList inputs;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue &param : QJsonDocument::fromJson(file.readAll())[QLatin1String("params")].toArray())
            inputs << param[QLatin1String("value")].toString();
    }
    inputs.sort();
    return inputs;
}

// One SOAP request through libcurl, for what the app's client does not do: take its reply slowly, or send a body
// that stops half-way.
class CurlPost
{
public:
    CurlPost(const SimProcess &sim, bool https, const QByteArray &operation)
        : m_url(sim.serviceUrl(https).toUtf8()), m_caFile(sim.caFile().toUtf8())
    {
        m_headers = curl_slist_append(m_headers, "Content-Type: text/xml; charset=utf-8");
        m_headers = curl_slist_append(m_headers, QByteArray("SOAPAction: \"http://tempuri.org/" + operation + '"'));
        m_headers = curl_slist_append(m_headers, "Expect:");
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_caFile.constData());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, keep);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    }
    ~CurlPost()
    {
        curl_easy_cleanup(m_curl);
        curl_slist_free_all(m_headers);
    }
    CurlPost(const CurlPost &) = delete;
    CurlPost &operator=(const CurlPost &) = delete;

    // Reads the reply at most that fast, into a small receive buffer: a client on a slow network.
    void readAtMost(curl_off_t bytesPerSecond)
    {
        curl_easy_setopt(m_curl, CURLOPT_MAX_RECV_SPEED_LARGE, bytesPerSecond);
        curl_easy_setopt(m_curl, CURLOPT_SOCKOPTFUNCTION, smallReceiveBuffer);
    }
    void setBody(const QByteArray &body)
    {
        m_body = body;
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, m_body.constData());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_body.size()));
    }
    // A body of that size handed over by read(buffer, size, source).
    void setBody(curl_off_t size, curl_read_callback read, void *source)
    {
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, size);
        curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, read);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, source);
    }

    // Sends the request and takes the reply; false with error() when the transfer failed.
    bool perform()
    {
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, error);
        const CURLcode rc = curl_easy_perform(m_curl);
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &m_status);
        m_error = rc == CURLE_OK ? QString() : QString::fromUtf8(*error ? error : curl_easy_strerror(rc));
        return rc == CURLE_OK;
    }
    long status() const { return m_status; }
    QString error() const { return m_error; }
    QByteArray reply() const { return m_reply; }
    // How much of the reply's body has come in so far; safe from any thread.
    qint64 received() const { return m_received; }

private:
    static size_t keep(char *data, size_t size, size_t count, void *self)
    {
        auto *post = static_cast<CurlPost *>(self);
        post->m_reply.append(data, qsizetype(size * count));
        post->m_received = post->m_reply.size();
        return size * count;
    }
    static int smallReceiveBuffer(void *, curl_socket_t fd, curlsocktype)
    {
        const int size = 128 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        return CURL_SOCKOPT_OK;
    }

    CURL *m_curl = curl_easy_init();
    curl_slist *m_headers = nullptr;
    const QByteArray m_url;
    const QByteArray m_caFile;
    QByteArray m_body;
    QByteArray m_reply;
    std::atomic<qint64> m_received = 0;
    long m_status = 0;
    QString m_error;
};

// An upload's body of a given size, its text mostly filler, that stops once part of it has been handed over until
// it is let go on, and then comes as fast as it is taken. A trickling one goes on instead a few bytes at a time, a
// moment apart, as a client on a very slow link sends it, for a bounded number of pieces (far longer than the
// simulator's stop is given) before it stops too.
class StalledBody
{
public:
    static constexpr qint64 kPiece = 8;
    static constexpr int kPieces = 500;
    static constexpr std::chrono::milliseconds kPause{10};

    StalledBody(qint64 size, qint64 stallAt, bool trickle = false)
        : m_size(size), m_stallAt(stallAt), m_trickle(trickle)
    {
    }

    qint64 size() const { return m_size; }
    // How much has been handed over so far; safe from any thread.
    qint64 handedOver() const { return m_handedOver; }
    void goOn()
    {
        const std::lock_guard lock(m_mutex);
        m_goOn = true;
        m_wake.notify_all();
    }

    static size_t read(char *buffer, size_t size, size_t count, void *self)
    {
        auto *body = static_cast<StalledBody *>(self);
        qint64 at = body->m_handedOver;
        qint64 n = std::min<qint64>(qint64(size * count), body->m_size - at);
        if (at < body->m_stallAt) {
            n = std::min(n, body->m_stallAt - at);
        } else {
            std::unique_lock lock(body->m_mutex);
            const auto letGo = [body] { return body->m_goOn; };
            if (body->m_trickle && body->m_pieces < kPieces && !body->m_wake.wait_for(lock, kPause, letGo)) {
                ++body->m_pieces;
                n = std::min(n, kPiece);
            } else {
                // Bounded, so that a failing test never leaves this thread behind.
                body->m_wake.wait_for(lock, std::chrono::seconds(30), letGo);
            }
        }
        const qint64 end = at + n;
        const qint64 tailAt = body->m_size - kUploadTail.size();
        while (at < end) {
            qint64 piece = 0;
            if (at < kUploadHead.size()) {
                piece = std::min(end, qint64(kUploadHead.size())) - at;
                std::memcpy(buffer, kUploadHead.constData() + at, size_t(piece));
            } else if (at < tailAt) {
                piece = std::min(end, tailAt) - at;
                std::memset(buffer, 'x', size_t(piece));
            } else {
                piece = end - at;
                std::memcpy(buffer, kUploadTail.constData() + (at - tailAt), size_t(piece));
            }
            buffer += piece;
            at += piece;
        }
        body->m_handedOver = end;
        return size_t(n);
    }

private:
    const qint64 m_size;
    const qint64 m_stallAt;
    const bool m_trickle;
    int m_pieces = 0; // trickled so far
    std::atomic<qint64> m_handedOver = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_goOn = false;
};

} // namespace

class TestSimLifetime : public QObject
{
    Q_OBJECT

private slots:
    void simulatorEndsWithItsStarter_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("crash");
        QTest::newRow("returns") << QStringLiteral("returns") << false;
        QTest::newRow("exits without cleaning up") << QStringLiteral("exits") << false;
        QTest::newRow("aborts") << QStringLiteral("aborts") << true;
        QTest::newRow("crashes") << QStringLiteral("crashes") << true;
        QTest::newRow("killed with SIGKILL") << QStringLiteral("waits") << true;
        QTest::newRow("exits while the simulator starts") << QStringLiteral("early") << false;
        QTest::newRow("interrupts the simulator as it starts") << QStringLiteral("interrupts") << false;
    }

    void simulatorEndsWithItsStarter()
    {
        QFETCH(QString, how);
        QFETCH(bool, crash);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(VAKO_SIMCHILD), {how});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() == QProcess::NotRunning, 30000);
        const QStringList said = QString::fromUtf8(child.readLine()).trimmed().split(QLatin1Char(' '));
        QCOMPARE(said.size(), 3);
        QCOMPARE(said.at(0), QStringLiteral("sim"));
        const qint64 pid = said.at(1).toLongLong();
        const QString folder = said.at(2);
        QVERIFY(pid > 0);
        // Whatever the outcome, this test leaves nothing of the child's behind.
        const auto sweep = qScopeGuard([&] {
            if (simRunning(pid))
                ::kill(pid_t(pid), SIGKILL);
            if (folder.startsWith(QDir::tempPath() + QLatin1Char('/')))
                QDir(folder).removeRecursively();
        });
        const bool whileStarting = how == QLatin1String("early") || how == QLatin1String("interrupts");
        if (!whileStarting) {
            QVERIFY(simRunning(pid));
            QVERIFY(QFileInfo(folder).isDir());
            if (how == QLatin1String("waits"))
                child.kill();
            else
                child.write("end\n");
        }
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, 10000);
        QCOMPARE(child.exitStatus() == QProcess::CrashExit, crash);

        QTRY_VERIFY_WITH_TIMEOUT(!simRunning(pid), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder), 10000);
    }

    // Started as SimProcess starts it and told to stop at once: by the end of its input, or by a signal,
    // which waits pending until the simulator's own code takes it.
    void simulatorToldToStopAsItStartsEnds_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("input already closed") << 0;
        QTest::newRow("SIGTERM at once") << int(SIGTERM);
        QTest::newRow("SIGINT at once") << int(SIGINT);
    }

    void simulatorToldToStopAsItStartsEnds()
    {
        QFETCH(int, signal);

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString folder = scratch.path();
        QProcess sim;
        sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sim.setStandardOutputFile(QProcess::nullDevice());
        if (signal == 0)
            sim.setStandardInputFile(QProcess::nullDevice());
        SimProcess::spawn(sim, qEnvironmentVariable("VAKO_SIM"), SimProcess::arguments(folder));
        QVERIFY2(sim.waitForStarted(10000), qPrintable(sim.errorString()));
        if (signal != 0)
            QCOMPARE(::kill(pid_t(sim.processId()), signal), 0);

        QTRY_VERIFY_WITH_TIMEOUT(sim.state() == QProcess::NotRunning, 10000);
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Stopped while clients keep their connections open and idle, as the app's client does between requests,
    // or while a request waits out a delay, the simulator ends by itself at once rather than at the end of its
    // grace or by SimProcess's kill, and removes its folders: the test's scratch folder, and the temporary one of its
    // CA file when it made it.
    void simulatorUsedEndsByItself_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("temporaryCa");
        QTest::addColumn<bool>("https");
        QTest::newRow("connections kept alive") << QStringLiteral("kept") << false << true;
        QTest::newRow("connections kept alive, CA in a temporary folder") << QStringLiteral("kept") << true << true;
        QTest::newRow("connection kept alive, no HTTPS server") << QStringLiteral("kept") << false << false;
        QTest::newRow("request held back by a delay") << QStringLiteral("delayed") << false << true;
        QTest::newRow("request held back by a delay, over HTTPS") << QStringLiteral("delayed https") << false << true;
        QTest::newRow("request held back by a short delay, answered before the stop")
            << QStringLiteral("answered") << false << true;
    }

    void simulatorUsedEndsByItself()
    {
        QFETCH(QString, client);
        QFETCH(bool, temporaryCa);
        QFETCH(bool, https);

        // Starting the simulator blocks the stop signals in this process only for that moment, and gives it back
        // its own mask, whatever that was: here one of the two blocked already, the other not.
        sigset_t before;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, SIGINT);
        pthread_sigmask(SIG_BLOCK, &one, &before);
        const auto ownMask = qScopeGuard([&] { pthread_sigmask(SIG_SETMASK, &before, nullptr); });
        sigemptyset(&one);
        sigaddset(&one, SIGTERM);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        SimProcess sim;
        QStringList args;
        // An empty --ca-out (the last one given counts) leaves the CA file to the simulator's temporary folder.
        if (temporaryCa)
            args << QStringLiteral("--ca-out") << QString();
        if (!https)
            args << QStringLiteral("--https-port") << QStringLiteral("-1");
        QVERIFY2(startChecked(sim, args), qPrintable(sim.errorString()));
        QVERIFY(blocked(SIGINT));
        QVERIFY(!blocked(SIGTERM));
        QCOMPARE(sim.httpsPort() > 0, https);
        QCOMPARE(sim.caFile().isEmpty(), !https);

        const QString folder = QFileInfo(sim.recordDir()).absolutePath();
        const QString caFolder = https ? QFileInfo(sim.caFile()).absolutePath() : folder;
        QCOMPARE(caFolder == folder, !temporaryCa);
        const auto sweep = qScopeGuard([&] {
            if (temporaryCa && caFolder.startsWith(QDir::tempPath() + QLatin1Char('/')))
                QDir(caFolder).removeRecursively();
        });
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(caFolder).isDir());

        const auto helloWorld = [&sim](bool https) { return soapRequest(sim, https, "HelloWorld", kHelloWorld); };
        const bool delayed = client.startsWith(QLatin1String("delayed"));
        std::future<HttpResponse> heldBack;
        if (delayed) {
            // Held back 30 s, far past SimProcess's patience; the app's client waits for it on a thread of its own.
            QVERIFY(sim.setFailure(QStringLiteral("HelloWorld"), QStringLiteral("delay")));
            heldBack = std::async(std::launch::async, [request = helloWorld(client.endsWith(QLatin1String("https")))] {
                return HttpClient::send(request);
            });
            // Stopped only once the request waits out its delay: a reply being given when the stop comes.
            QTRY_COMPARE_WITH_TIMEOUT(sim.heldRequests(), 1, 10000);
        } else if (client == QLatin1String("answered")) {
            // Held back a moment and answered as usual: the simulator holds nothing back any more.
            QVERIFY(sim.setFailure(QStringLiteral("HelloWorld"), QStringLiteral("delay:1")));
            std::future<HttpResponse> reply =
                std::async(std::launch::async, [request = helloWorld(false)] { return HttpClient::send(request); });
            QTRY_COMPARE_WITH_TIMEOUT(sim.heldRequests(), 1, 10000);
            const HttpResponse answered = reply.get();
            QVERIFY2(answered.received, qPrintable(answered.error));
            QCOMPARE(answered.status, 200);
            QCOMPARE(sim.heldRequests(), 0);
        } else {
            // The app's client keeps its connections open for the next request, to both servers. HTTPS first: by
            // the time the HTTP reply is in, that server waits on its connection for the next request too.
            for (const bool overHttps : {true, false}) {
                if (overHttps && !https)
                    continue;
                const HttpResponse response = HttpClient::send(helloWorld(overHttps));
                QVERIFY2(response.received, qPrintable(response.error));
                QCOMPARE(response.status, 200);
            }
        }

        QVERIFY2(sim.stop(), qPrintable(sim.errorOutput()));
        QVERIFY2(!cutAtGraceEnd(sim), qPrintable(sim.errorOutput()));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(caFolder));

        if (delayed) {
            // The request held back when the stop came is answered as the simulator promises, and whole.
            const HttpResponse reply = heldBack.get();
            QVERIFY2(reply.received, qPrintable(reply.error));
            QCOMPARE(reply.status, 503);
            QCOMPARE(reply.body, QByteArray("vako-sim is stopping"));
        }
    }

    // A reply being written when the stop comes goes out whole to a client that takes it slowly, within the grace;
    // one that a client never reads does not hold the stop past the grace: its connection is cut, which the
    // simulator says, and the simulator still ends by itself.
    void stopGivesRepliesBeingWrittenTheirGrace_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("read");
        QTest::newRow("read slowly") << false << true;
        QTest::newRow("read slowly, over HTTPS") << true << true;
        QTest::newRow("never read") << false << false;
    }

    void stopGivesRepliesBeingWrittenTheirGrace()
    {
        QFETCH(bool, https);
        QFETCH(bool, read);

        SimProcess sim;
        // Far more than the kernel holds for a connection on its two ends (a few megabytes), so that the simulator
        // is still writing the reply when the stop comes; read within a fraction of the grace.
        const int megabytes = read ? 12 : 32;
        QVERIFY2(startChecked(sim, {QStringLiteral("--fail"), QStringLiteral("HelloWorld=pad:%1").arg(megabytes)}),
                 qPrintable(sim.errorString()));
        const QString folder = QFileInfo(sim.recordDir()).absolutePath();

        if (read) {
            CurlPost post(sim, https, "HelloWorld");
            post.setBody(kHelloWorld);
            post.readAtMost(curl_off_t(48) << 20);
            std::future<bool> done = std::async(std::launch::async, [&post] { return post.perform(); });
            const auto finish = qScopeGuard([&] {
                if (done.valid())
                    done.wait();
            });
            QTRY_VERIFY_WITH_TIMEOUT(post.received() > 0, 20000);

            QVERIFY2(sim.stop(), qPrintable(sim.errorOutput()));
            QVERIFY2(done.get(), qPrintable(post.error()));
            QCOMPARE(post.status(), 200L);
            QVERIFY(post.reply().size() > qsizetype(megabytes) << 20);
            QVERIFY(post.reply().endsWith("</soap:Envelope>"));
            QVERIFY2(!cutAtGraceEnd(sim), qPrintable(sim.errorOutput()));
        } else {
            // Asks for the reply and never reads it, into a small receive buffer.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            const auto closeIt = qScopeGuard([fd] { ::close(fd); });
            const int size = 64 * 1024;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(quint16(sim.port()));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QCOMPARE(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
            const QByteArray request = "POST /DCJsonECIF.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Type: text/xml; charset=utf-8\r\n"
                                       "SOAPAction: \"http://tempuri.org/HelloWorld\"\r\nContent-Length: " +
                                       QByteArray::number(kHelloWorld.size()) + "\r\n\r\n" + kHelloWorld;
            QCOMPARE(::send(fd, request.constData(), size_t(request.size()), 0), ssize_t(request.size()));
            // Stopped once the reply has begun to come in.
            const auto waiting = [fd] {
                int bytes = 0;
                return ::ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : 0;
            };
            QTRY_VERIFY_WITH_TIMEOUT(waiting() > 0, 20000);

            QVERIFY2(sim.stop(), qPrintable(sim.errorOutput()));
            QVERIFY2(cutAtGraceEnd(sim), qPrintable(sim.errorOutput()));
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A request body still arriving when the stop comes does not hold the stop: the simulator ends at once, by
    // itself, with its folders removed, whether the rest of the body comes at full speed, not at all, or keeps
    // trickling in a few bytes at a time (bytes keep coming on that connection, yet it is a body being read, not a
    // request still to be answered), and that request is not run.
    void stopCutsRequestBodiesStillArriving_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("rest");
        QTest::newRow("HTTP, the rest at full speed") << false << QStringLiteral("full speed");
        QTest::newRow("HTTPS, the rest at full speed") << true << QStringLiteral("full speed");
        QTest::newRow("HTTP, the rest held back") << false << QStringLiteral("held back");
        QTest::newRow("HTTP, the body trickling in") << false << QStringLiteral("trickling");
        QTest::newRow("HTTPS, the body trickling in") << true << QStringLiteral("trickling");
    }

    void stopCutsRequestBodiesStillArriving()
    {
        QFETCH(bool, https);
        QFETCH(QString, rest);
        const bool trickle = rest == QLatin1String("trickling");

        QTemporaryDir records;
        QVERIFY(records.isValid());
        SimProcess sim;
        // Uploads recorded outside the folder the simulator removes, to be looked at once it has gone.
        QVERIFY2(startChecked(sim, {QStringLiteral("--record"), records.path()}), qPrintable(sim.errorString()));
        const QString folder = QFileInfo(sim.recordDir()).absolutePath();

        // An upload of 48 MB (the simulator takes up to 64) that stops at 8 MB, well on its way, or trickles on from
        // there.
        const qint64 stallAt = qint64(8) << 20;
        StalledBody body(qint64(48) << 20, stallAt, trickle);
        CurlPost post(sim, https, "SubmitTest");
        post.setBody(body.size(), StalledBody::read, &body);
        std::future<bool> done = std::async(std::launch::async, [&post] { return post.perform(); });
        const auto finish = qScopeGuard([&] {
            body.goOn();
            if (done.valid())
                done.wait();
        });
        if (trickle) {
            // Told to stop with the body trickling in, a few pieces after it began to.
            QTRY_VERIFY_WITH_TIMEOUT(body.handedOver() >= stallAt + 4 * StalledBody::kPiece, 20000);
            QCOMPARE(::kill(pid_t(sim.processId()), SIGTERM), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(body.handedOver() == stallAt, 20000);
            // The rest of the body comes, if at all, once the simulator has taken the stop (it takes no more
            // connections then), with the request still on its way.
            QCOMPARE(::kill(pid_t(sim.processId()), SIGTERM), 0);
            QTRY_VERIFY_WITH_TIMEOUT(!accepts(https ? sim.httpsPort() : sim.port()), 10000);
            if (rest == QLatin1String("full speed"))
                body.goOn();
        }
        QVERIFY2(sim.stop(), qPrintable(sim.errorOutput()));
        QVERIFY2(!cutAtGraceEnd(sim), qPrintable(sim.errorOutput()));
        QVERIFY(!QFileInfo::exists(folder));

        // Cut off, the request was never run: no reply of one that was, and nothing recorded. The client, let go on
        // if it was still held back, finds its connection ended.
        body.goOn();
        QVERIFY(!done.get() || post.status() != 200);
        QCOMPARE(recordedInputs(records.path()), QStringList());
    }

    // Clients uploading back to back on kept-alive connections when the stop comes: every upload the simulator
    // has run (and recorded) has its reply, and every other one was not run, answered 503 or cut off, so a client
    // that sends it again later does not record it twice. Where the stop falls among the requests is down to
    // timing, so it is tried with a number of simulators, each stopped as soon as its clients are under way.
    void uploadsAcrossAStopAreAnsweredOrNotRun_data()
    {
        QTest::addColumn<bool>("https");
        QTest::newRow("HTTP") << false;
        QTest::newRow("HTTPS") << true;
    }

    void uploadsAcrossAStopAreAnsweredOrNotRun()
    {
        QFETCH(bool, https);
        constexpr int kSimulators = 20;
        for (int round = 0; round < kSimulators && !QTest::currentTestFailed(); ++round)
            uploadAcrossAStop(https);
    }

private:
    void uploadAcrossAStop(bool https)
    {
        QTemporaryDir records;
        QVERIFY(records.isValid());
        SimProcess sim;
        // Uploads recorded outside the folder the simulator removes, to be looked at once it has gone.
        QVERIFY2(startChecked(sim, {QStringLiteral("--record"), records.path()}), qPrintable(sim.errorString()));

        constexpr int kClients = 8;
        constexpr int kMaxUploads = 1000; // each; the stop comes long before
        std::mutex mutex;
        std::condition_variable more;
        QStringList answered;
        QStringList refused;
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                for (int n = 0; n < kMaxUploads; ++n) {
                    const QByteArray tag = "client " + QByteArray::number(c) + " upload " + QByteArray::number(n);
                    const HttpResponse reply =
                        HttpClient::send(soapRequest(sim, https, "SubmitTest", kUploadHead + tag + kUploadTail));
                    const std::lock_guard lock(mutex);
                    if (reply.received && reply.status == 200) {
                        answered << QString::fromUtf8(tag);
                        more.notify_all();
                        continue;
                    }
                    if (reply.received && (reply.status != 503 || reply.body != "vako-sim is stopping"))
                        refused << QStringLiteral("%1: %2 %3").arg(tag, QString::number(reply.status), reply.text());
                    return;
                }
            });
        }
        const auto joinClients = [&] {
            for (std::thread &client : clients) {
                if (client.joinable())
                    client.join();
            }
        };
        // The clients end once the simulator has stopped, also when a check fails here.
        const auto stopClients = qScopeGuard([&] {
            sim.stop();
            joinClients();
        });
        // Stopped once the clients are under way, each posting its next upload as soon as it has the last one's reply.
        {
            std::unique_lock lock(mutex);
            QVERIFY(more.wait_for(lock, std::chrono::seconds(30), [&] { return answered.size() >= 2 * kClients; }));
        }

        QVERIFY2(sim.stop(), qPrintable(sim.errorOutput()));
        QVERIFY2(!cutAtGraceEnd(sim), qPrintable(sim.errorOutput()));
        joinClients();
        QCOMPARE(refused, QStringList());
        const QStringList recorded = recordedInputs(records.path());
        QStringList unanswered;
        for (const QString &upload : recorded) {
            if (!answered.contains(upload))
                unanswered << upload;
        }
        QStringList unrecorded;
        for (const QString &upload : std::as_const(answered)) {
            if (!recorded.contains(upload))
                unrecorded << upload;
        }
        QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("run but not answered: ") + unanswered.join(", ")));
        QVERIFY2(unrecorded.isEmpty(), qPrintable(QStringLiteral("answered but not run: ") + unrecorded.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestSimLifetime)
#include "tst_simlifetime.moc"
