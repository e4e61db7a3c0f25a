/*
 * Checks that a manifest import on a worker thread appears all-or-nothing to the UI thread, and
 * that UI-thread flight writes made meanwhile are all kept. manifest(n, tag) builds n passengers
 * named by tag, and every third one has WithECIF "Y" and one complaint. The test seeds tag A. The
 * worker then reimports six times, alternating B and A, while the UI thread counts rows and calls
 * SaveSegLeg until the worker sets done.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <atomic>

// A manifest import on a worker thread while the UI thread reads the passengers and writes flight
// suggestions through the same shared connection.
class TestImportConcurrency : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

    static QString manifest(int passengers, const QString &tag)
    {
        QJsonArray paxes;
        for (int i = 0; i < passengers; ++i) {
            QJsonObject p{{"ID", QStringLiteral("P%1").arg(i)}, {"Name", tag}, {"BnNbr", QStringLiteral("BN%1").arg(i)},
                          {"WithECIF", i % 3 == 0 ? "Y" : "N"},
                          {"Segments", QJsonArray{QJsonObject{{"DepApt", "PEK"}, {"ArrApt", "LAX"}, {"SeatNbr", "1A"}}}}};
            // i % 3 == 0 picks P0, P3 and so on, so 300 passengers give 100 with history, the
            // complaint count checked at the end.
            if (i % 3 == 0)
                p.insert("ComplainSummary",
                         QJsonObject{{"COMPLAIN", QJsonArray{QJsonObject{{"EVENTDATE", "d"}, {"COMPLAINDESCRIPTION", tag}}}}});
            paxes.append(p);
        }
        return QString::fromUtf8(
            QJsonDocument(QJsonArray{QJsonObject{{"FltNbr", "QV987"}, {"Paxes", paxes}}}).toJson(QJsonDocument::Compact));
    }

private Q_SLOTS:
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    void readersSeeWholeManifestsAndUiWritesLand()
    {
        constexpr int kPassengers = 300;
        constexpr int kRounds = 6;
        DataManager ui;
        QVERIFY(ui.SavePassenger1(manifest(kPassengers, "A"), "QV987", 1));

        std::atomic<bool> done{false};
        // The worker makes its own DataManager. done is atomic because the UI loop polls it with
        // no other synchronisation.
        QThread *worker = QThread::create([&done] {
            DataManager dm;
            for (int r = 0; r < kRounds; ++r)
                dm.SavePassenger1(manifest(kPassengers, r % 2 ? "A" : "B"), "QV987", 1);
            done = true;
        });
        worker->start();

        int reads = 0;
        int suggestions = 0;
        const QVariantMap leg{{"DepApt", "PEK"}, {"ArrApt", "LAX"}};
        while (!done) {
            // The old manifest or the new one, never a part of either.
            const qint64 n = ImportFixture::count("passenger_entity", "where flight_id='QV987'");
            // A partly written manifest would show a count other than 300, or a mix of A and other
            // names.
            QCOMPARE(n, qint64(kPassengers));
            const qint64 names = ImportFixture::count("passenger_entity", "where flight_id='QV987' and Name='A'");
            QVERIFY(names == 0 || names == kPassengers);
            ++reads;
            // Each call uses a new flight number (QV1000, QV1001 and so on), so the final count of
            // m-prefixed legs should equal suggestions.
            QVERIFY(ui.SaveSegLeg("M", QStringLiteral("QV%1").arg(1000 + suggestions), leg, leg,
                                  QStringLiteral("m0/0"), 1));
            ++suggestions;
        }
        // Fails if the worker has not finished within 30 seconds.
        QVERIFY(worker->wait(30000));
        delete worker;
        QVERIFY(reads > 0);
        QCOMPARE(ImportFixture::count("flight_entity", "where legid like 'm%'"), suggestions);
        QCOMPARE(ImportFixture::count("passenger_entity"), kPassengers);
        // One complaint per passenger with history, whatever the rounds.
        QCOMPARE(ImportFixture::count("passenger_complain_entity"), kPassengers / 3);
    }
};

QTEST_GUILESS_MAIN(TestImportConcurrency)
#include "tst_importconcurrency.moc"
