// A simulator started through the tests' helper ends with the process that started it, however that
// process ends, and its temporary folder goes with it: a test that aborts, crashes or is killed leaves
// no simulator behind holding ports and files, even while the simulator is still starting. Told to stop
// at any moment of its start-up, the simulator ends all the same; told to stop once clients have used it,
// it ends by itself at once and removes its folders.
#include "sync/soap/HttpClient.h"
#include "tests/support/SimProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <future>
#include <pthread.h>
#include <sys/types.h>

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

bool blocked(int signal)
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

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
    // or while a request waits out a delay, the simulator ends by itself rather than by SimProcess's kill, and
    // removes its folders: the test's scratch folder, and the temporary one of its CA file when it made it.
    void simulatorUsedEndsByItself_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("temporaryCa");
        QTest::newRow("connections kept alive") << QStringLiteral("kept") << false;
        QTest::newRow("connections kept alive, CA in a temporary folder") << QStringLiteral("kept") << true;
        QTest::newRow("request held back by a delay") << QStringLiteral("delayed") << false;
        QTest::newRow("request held back by a delay, over HTTPS") << QStringLiteral("delayed https") << false;
    }

    void simulatorUsedEndsByItself()
    {
        QFETCH(QString, client);
        QFETCH(bool, temporaryCa);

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
        // An empty --ca-out (the last one given counts) leaves the CA file to the simulator's temporary folder.
        QVERIFY2(sim.start(temporaryCa ? QStringList{QStringLiteral("--ca-out"), QString()} : QStringList()),
                 qPrintable(sim.errorString()));
        QVERIFY(blocked(SIGINT));
        QVERIFY(!blocked(SIGTERM));

        const QString folder = QFileInfo(sim.recordDir()).absolutePath();
        const QString caFolder = QFileInfo(sim.caFile()).absolutePath();
        QCOMPARE(caFolder == folder, !temporaryCa);
        const auto sweep = qScopeGuard([&] {
            if (temporaryCa && caFolder.startsWith(QDir::tempPath() + QLatin1Char('/')))
                QDir(caFolder).removeRecursively();
        });
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(caFolder).isDir());

        const auto helloWorld = [&sim](bool https) {
            HttpRequest request;
            request.url = sim.serviceUrl(https);
            request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                               {"SOAPAction", "\"http://tempuri.org/HelloWorld\""}};
            request.body = kHelloWorld;
            request.extraCaFile = sim.caFile();
            return request;
        };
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
        } else {
            // The app's client keeps its connections open for the next request, to both servers. HTTPS first: by
            // the time the HTTP reply is in, that server waits on its connection for the next request too.
            for (const bool https : {true, false}) {
                const HttpResponse response = HttpClient::send(helloWorld(https));
                QVERIFY2(response.received, qPrintable(response.error));
                QCOMPARE(response.status, 200);
            }
        }

        QVERIFY(sim.stop());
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
};

QTEST_GUILESS_MAIN(TestSimLifetime)
#include "tst_simlifetime.moc"
