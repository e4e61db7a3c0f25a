// A simulator started through the tests' helper ends with the process that started it, however that
// process ends, and its temporary folder goes with it: a test that aborts, crashes or is killed leaves
// no simulator behind holding ports and files.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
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
        QVERIFY(simRunning(pid));
        QVERIFY(QFileInfo(folder).isDir());

        if (how == QLatin1String("waits"))
            child.kill();
        else
            child.write("end\n");
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, 10000);
        QCOMPARE(child.exitStatus() == QProcess::CrashExit, crash);

        QTRY_VERIFY_WITH_TIMEOUT(!simRunning(pid), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSimLifetime)
#include "tst_simlifetime.moc"
