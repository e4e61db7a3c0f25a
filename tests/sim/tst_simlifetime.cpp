// A simulator started through the tests' helper ends with the process that started it, however that
// process ends, and its temporary folder goes with it: a test that aborts, crashes or is killed leaves
// no simulator behind holding ports and files, even while the simulator is still starting. Told to stop
// at any moment of its start-up, the simulator ends all the same.
#include "tests/support/SimProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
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
};

QTEST_GUILESS_MAIN(TestSimLifetime)
#include "tst_simlifetime.moc"
