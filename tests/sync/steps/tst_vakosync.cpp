// The vako-sync command against vako-sim: one flight synchronised into a home, step by step.
#include "tests/support/SyncFixture.h"

#include "platform/PlistIO.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

// Drives the built command as a child process against one simulator started for the whole class.
// Qt Test runs these slots in declaration order, so the tests that use m_home see what the first
// synchronisation wrote.
class TestVakoSync : public QObject
{
    Q_OBJECT

    SimProcess m_sim;
    // Home shared by the first test, the refusal test and the missing-arguments test; the
    // damaged-store and control-character tests make their own so they leave it untouched.
    QTemporaryDir m_home;

    // Runs the command with args and returns only its standard output. A crash or a kill yields -1
    // in exitCode instead of whatever code the dead process left.
    QString run(const QStringList &args, int *exitCode)
    {
        QProcess p;
        // Separate channels keep standard error out of the returned text, so exact comparisons
        // such as the refusal line see standard output alone.
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral(VAKO_SYNC_EXE), args);
        // After 60000 ms the process is killed and waited for, so the QProcess is never destroyed
        // while it still runs; a killed process ends as a crash and reads as -1.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Decoded as UTF-8 because the expected lines hold Chinese text.
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Snapshot of every file under dir, hidden ones and subdirectories included, keyed by path
    // relative to dir. A file that cannot be opened is skipped, so it drops out of both sides of a
    // comparison.
    static QMap<QString, QByteArray> filesOf(const QString &dir)
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                files.insert(QDir(dir).relativeFilePath(f.fileName()), f.readAll());
        }
        return files;
    }

private Q_SLOTS:
    // A simulator that fails to start stops the whole class and reports its error text.
    void initTestCase()
    {
        // The simulator's "today" is the machine's: the command reads the real clock.
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        QVERIFY(m_home.isValid());
    }

    // HTTPS needs the simulator's CA file passed with --ca. The flight is given as bare digits,
    // and the command must still report it as QV1234.
    void synchronisesOneFlightOverHttps()
    {
        int code = 0;
        const QString out =
            run({QStringLiteral("--home"), m_home.path(), QStringLiteral("--service"), m_sim.serviceUrl(true),
                 QStringLiteral("--ca"), m_sim.caFile(), QStringLiteral("--flight"), QStringLiteral("1234"),
                 QStringLiteral("--day"), QStringLiteral("1")},
                &code);
        QCOMPARE(code, 0);
        // Each of steps 1 to 10 must appear as a whole line: it starts at the beginning of the
        // output or after a newline and ends right after "ms".
        for (int step = 1; step <= 10; ++step)
            QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)step %1: \\d+ ms\\n").arg(step)).match(out).hasMatch(),
                     qPrintable(out));
        // Two-space indent, and 61 is the record count the simulator serves for this flight.
        QVERIFY2(out.contains(QStringLiteral("  [旅客]资料[61]条下载成功.\n")), qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("  连接ECIF数据库...\n")));
        QVERIFY(out.contains(QStringLiteral("done: QV1234 day 1")));
        QVERIFY(QFile::exists(m_home.filePath(QStringLiteral("Library/Vako.Cache"))));
    }

    // The plain base URL needs no --ca. The output must be exactly the one refusal line, with no
    // step lines before it.
    void refusesAFlightTheServiceDoesNotKnow()
    {
        int code = 0;
        const QString out =
            run({QStringLiteral("--home"), m_home.path(), QStringLiteral("--service"), m_sim.baseUrl(),
                 QStringLiteral("--flight"), QStringLiteral("QV4321"), QStringLiteral("--day"), QStringLiteral("1")},
                &code);
        // A refusal exits 1, unlike the bad-argument exit of 2 in rejectsMissingArguments.
        QCOMPARE(code, 1);
        QCOMPARE(out, QStringLiteral("not synchronised: 无此航班资料\n"));
    }

    // A store that is not a database: the command stops at the first step, says why and where to reset,
    // exits 1 and changes no file of the home.
    void damagedStoreStopsAtTheFirstStep()
    {
        QTemporaryDir home;
        const QStringList args{QStringLiteral("--home"),    home.path(),
                               QStringLiteral("--service"), m_sim.baseUrl(),
                               QStringLiteral("--flight"),  QStringLiteral("QV1234"),
                               QStringLiteral("--day"),     QStringLiteral("1")};
        int code = -1;
        // A first, normal run builds a valid home and store; only then is the store overwritten.
        run(args, &code);
        QCOMPARE(code, 0);
        const QString store = home.filePath(QStringLiteral("Library/Vako.Cache"));
        // 32768 bytes from a generator seeded with 13, so every run writes the same bytes and a
        // failure can be repeated.
        QByteArray garbage(32 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(13);
        for (char &c : garbage)
            c = char(gen.bounded(256));
        {
            // The inner scope closes and flushes the file before the command runs again.
            QFile f(store);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(garbage);
        }
        // Taken after the damage, so the comparison at the end shows that the failed run rewrote,
        // added and deleted nothing.
        const QMap<QString, QByteArray> before = filesOf(home.path());

        const QString out = run(args, &code);
        QCOMPARE(code, 1);
        QVERIFY2(out.startsWith(QStringLiteral("step 1: ")), qPrintable(out));
        QVERIFY2(out.endsWith(QStringLiteral("not synchronised: 本地数据库已损坏，航班资料无法保存。 "
                                             "请在「系统设置」中点「重置数据库」后重新同步。\n")),
                 qPrintable(out));
        QVERIFY(!out.contains(QStringLiteral("step 2:")));
        QVERIFY(!out.contains(QStringLiteral("done:")));
        QCOMPARE(filesOf(home.path()), before);
    }

    // A manifest that names the flight and a passenger with control characters, which no property list can
    // hold: the defaults file stays readable and keeps every setting the synchronisation writes.
    void controlCharactersInTheManifestCostNoSetting()
    {
        const QString op = QStringLiteral("GetPassengersSmapEcifFfp");
        QVERIFY(m_sim.setFailure(
            op, QStringLiteral(R"(text:[{"FltNbr":"QV1234\u0007","FltDate":"2024-05-01","Paxes":[{"ID":"P1",)"
                               R"("Name":"ZHANG/WEI","CNIN":"张\u001f伟","BnNbr":"BN001","Segments":[{"DepApt":"PEK",)"
                               R"("ArrApt":"SHA","SeatNbr":"1A","Class":"Y","BDS":"B"}]}]}])")));
        QTemporaryDir home;
        int code = -1;
        const QString out =
            run({QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.serviceUrl(),
                 QStringLiteral("--flight"), QStringLiteral("QV1234"), QStringLiteral("--day"), QStringLiteral("1")},
                &code);
        // The failure is cleared before any check, so a failed check cannot leave the simulator
        // serving this body to later tests.
        QVERIFY(m_sim.setFailure(op, QStringLiteral("none")));
        QCOMPARE(code, 0);
        // The replaced body holds one passenger, hence the count of 1.
        QVERIFY2(out.contains(QStringLiteral("  [旅客]资料[1]条下载成功.\n")), qPrintable(out));
        // An empty optional means the defaults file could not be read back.
        const std::optional<QVariant> defaults =
            PlistIO::readFile(home.filePath(QStringLiteral("Library/Preferences/com.orvan.vako.plist")));
        QVERIFY(defaults.has_value());
        const QVariantMap settings = defaults->toMap();
        QVERIFY2(settings.contains(QStringLiteral("LatestVersion")), qPrintable(settings.keys().join(u' ')));
        // maxBN must hold exactly one entry, whose map keys the flight as plain QV1234, without
        // the control character, with the value "0".
        const QVariantMap maxBN = settings.value(QStringLiteral("maxBN")).toMap();
        QCOMPARE(maxBN.size(), 1);
        QCOMPARE(maxBN.first().toMap(), (QVariantMap{{QStringLiteral("QV1234"), QStringLiteral("0")}}));
    }

    // --service and --day are missing, and that must end with exit code 2.
    void rejectsMissingArguments()
    {
        int code = 0;
        run({QStringLiteral("--home"), m_home.path(), QStringLiteral("--flight"), QStringLiteral("QV1234")}, &code);
        QCOMPARE(code, 2);
    }
};

// Test main with a non-GUI application object.
QTEST_GUILESS_MAIN(TestVakoSync)
#include "tst_vakosync.moc"
