// A process killed while it writes (SIGKILL at random moments, as a crash or a flat battery would)
// leaves every file readable and whole: queue files hold the records before or after one save, never a
// mix or nothing; the store holds the old or the new manifest, never part of one.
#include "platform/AppPaths.h"
#include "store/DictManager.h"
#include "sync/soap/OrvanService.h"
#include "tests/support/SyncFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

namespace
{

// Starts the child, lets it write for a random while and kills it; false when it never got going.
bool runAndKill(const QStringList &args, int maxDelayUs)
{
    QProcess child;
    child.start(QStringLiteral(VAKO_KILLCHILD), args);
    if (!child.waitForStarted(10000))
        return false;
    QByteArray out;
    while (!out.contains("ready")) {
        if (!child.waitForReadyRead(10000))
            return false;
        out += child.readAllStandardOutput();
    }
    QThread::usleep(QRandomGenerator::global()->bounded(maxDelayUs));
    child.kill(); // SIGKILL
    child.waitForFinished(10000);
    return child.exitStatus() == QProcess::CrashExit;
}

QSet<QString> idsOf(const QString &reply)
{
    QSet<QString> ids;
    for (const QJsonValue flight : QJsonDocument::fromJson(reply.toUtf8()).array())
        for (const QJsonValue pax : flight.toObject().value(QStringLiteral("Paxes")).toArray())
            ids.insert(pax.toObject().value(QStringLiteral("ID")).toString());
    ids.remove(QString());
    return ids;
}

} // namespace

class TestKillDuringSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void queueFileSurvivesKills()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        AppPaths::setHome(home.path());
        DictManager queue(QueueFiles::PassengerPreference);
        qint64 lastGen = -1;
        int kills = 0;
        for (int round = 0; round < 200; ++round) {
            QVERIFY2(runAndKill({QStringLiteral("queue"), home.path()}, 20000), "the child did not run");
            ++kills;
            const std::optional<QVariantMap> stored = queue.loadDict();
            if (lastGen < 0 && (!stored || stored->isEmpty()))
                continue; // killed before its first save: nothing old, nothing new
            QVERIFY2(stored.has_value(), qPrintable(QStringLiteral("unreadable after kill %1").arg(kills)));
            // One save changes one record: the generations form one unbroken run ending at the newest.
            QList<qint64> gens;
            for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
                const QVariantMap record = it.value().toMap();
                const qint64 gen = record.value(QStringLiteral("gen")).toLongLong();
                QCOMPARE(it.key(), QStringLiteral("k%1").arg(gen % 20));
                QCOMPARE(record.value(QStringLiteral("text")).toString().size(), 3000);
                gens.append(gen);
            }
            std::sort(gens.begin(), gens.end());
            QVERIFY(!gens.isEmpty());
            QCOMPARE(gens.last() - gens.first() + 1, qint64(gens.size()));
            QCOMPARE(gens.size(), qMin<qsizetype>(20, gens.last() + 1));
            QVERIFY(gens.last() >= lastGen);
            lastGen = gens.last();
        }
        qInfo("queue: %d kills, newest record generation %lld", kills, lastGen);
        QVERIFY(lastGen > 0);
    }

    void storeSurvivesKillsDuringImport()
    {
        SyncFixture fx;
        QVERIFY(fx.startSim());
        fx.newHome();
        // The manifest as the service sends it, and a later one with a hundred passengers fewer.
        const QString oldReply =
            OrvanService().GetPassengersSmapEcifFfp(QStringLiteral("QV987"), SyncFixture::dateText(1));
        QJsonArray flights = QJsonDocument::fromJson(oldReply.toUtf8()).array();
        QVERIFY(!flights.isEmpty());
        QJsonObject first = flights.at(0).toObject();
        QJsonArray paxes = first.value(QStringLiteral("Paxes")).toArray();
        QVERIFY(paxes.size() > 200);
        while (paxes.size() > 330)
            paxes.removeLast();
        first.insert(QStringLiteral("Paxes"), paxes);
        flights.replace(0, first);
        const QString newReply = QString::fromUtf8(QJsonDocument(flights).toJson(QJsonDocument::Compact));
        const QSet<QString> oldIds = idsOf(oldReply), newIds = idsOf(newReply);
        QVERIFY(oldIds.size() > newIds.size() && !newIds.isEmpty());

        QTemporaryDir files;
        const QString a = files.filePath(QStringLiteral("a.json")), b = files.filePath(QStringLiteral("b.json"));
        for (const auto &[path, text] : {std::pair{a, oldReply}, std::pair{b, newReply}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        const QString store = EntityObject::DataBasePath();
        // The child is the only writer from here on.
        PersistenceLayer::shared().close();

        int kills = 0, sawOld = 0, sawNew = 0;
        for (int round = 0; round < 50; ++round) {
            QVERIFY2(runAndKill({QStringLiteral("import"), fx.home(), a, b, QStringLiteral("QV987")}, 150000),
                     "the child did not run");
            ++kills;
            // Opened as the app opens it: a hot journal left by the kill is rolled back here.
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open_v2(store.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            auto column = [db](const char *sql) {
                QStringList values;
                sqlite3_stmt *st = nullptr;
                if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
                    while (sqlite3_step(st) == SQLITE_ROW)
                        values.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
                }
                sqlite3_finalize(st);
                return values;
            };
            QCOMPARE(column("PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
            QStringList ids = column("SELECT ID FROM passenger_entity WHERE ID IS NOT NULL AND ID <> ''");
            sqlite3_close(db);
            const QSet<QString> stored(ids.cbegin(), ids.cend());
            QCOMPARE(stored.size(), ids.size());
            if (stored.isEmpty())
                continue; // killed before the first import committed
            QVERIFY2(stored == oldIds || stored == newIds,
                     qPrintable(QStringLiteral("a partial manifest of %1 after kill %2").arg(stored.size()).arg(kills)));
            (stored == oldIds ? sawOld : sawNew)++;
        }
        qInfo("import: %d kills, old manifest seen %d times, new %d times", kills, sawOld, sawNew);
        QVERIFY(sawOld + sawNew > 0);
        fx.tearDown();
    }
};

QTEST_MAIN(TestKillDuringSave)
#include "tst_killduringsave.moc"
