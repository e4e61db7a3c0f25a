// Upload of 1,000 queued records spread over the seven kinds to the simulator, through the upload
// screen's submission chain (pauses set to zero), with a 2 ms heartbeat timer on the UI thread.
//
// Prints: upload_records, upload_ms (median of the runs) and upload_ui_block_max_ms (the longest gap
// between heartbeats beyond their interval over all runs: how long the UI thread could not react).
#include "platform/AppPaths.h"
#include "platform/PlistIO.h"
#include "platform/UserDefaults.h"
#include "store/DictManager.h"
#include "sync/soap/ServiceSettings.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadSubmitter.h"

#include "bench/BenchSupport.h"
#include "platform/MemoryPolicy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace
{

using namespace bench;

constexpr int kRecords = 1000;
constexpr int kRuns = 3;
constexpr int kHeartbeatMs = 2;

int fail(const char *what)
{
    std::fprintf(stderr, "bench_upload: %s\n", what);
    return 1;
}

// A record of the size the forms write: a dozen fields, a nested part and a short list.
QVariantMap record(int kind, int i, const QString &key)
{
    QVariantMap r{
        {"FLTGROUP", QStringLiteral("QV1234/20240501")},
        {"name", QStringLiteral("旅客%1").arg(i)},
        {"remark", QStringLiteral("座位靠窗，需要素食餐，第%1位记录").arg(i)},
        {"created", QStringLiteral("2024-05-01 10:%1").arg(i % 60, 2, 10, QLatin1Char('0'))},
        {"seq", i},
        {"flight",
         QVariantMap{
             {"flightNo", "QV1234"}, {"flightDate", "2024-05-01"}, {"depAirport", "PEK"}, {"arrAirport", "SHA"}}},
        {"payments", QVariantList{QVariantMap{{"currency", "CNY"}, {"totalAmount", QString::number(100 + i)}},
                                  QVariantMap{{"currency", "QVP"}, {"totalAmount", QString::number(i * 10)}}}}};
    if (UploadKind::isOrderKind(kind))
        r.insert("orderNo", key);
    if (kind == UploadKind::SupplyRecycle)
        r.insert("ProCode", QStringLiteral("P%1").arg(i));
    return r;
}

bool fillQueues()
{
    const QStringList files = UploadPayload::savedDataFiles();
    for (int kind = 0; kind < UploadKind::Count; ++kind) {
        DictManager m(files.at(kind));
        QFile::remove(m.getDataFilePath());
    }
    // Written as whole files: saving record by record would rewrite each file a hundred times.
    QList<QVariantMap> dicts(UploadKind::Count);
    for (int i = 0; i < kRecords; ++i) {
        const int kind = i % UploadKind::Count;
        const QString key = QStringLiteral("%1%2").arg(kind).arg(i, 6, 10, QLatin1Char('0'));
        dicts[kind].insert(key, record(kind, i, key));
    }
    for (int kind = 0; kind < UploadKind::Count; ++kind) {
        DictManager m(files.at(kind));
        if (!PlistIO::writeFile(m.getDataFilePath(), dicts.at(kind), true))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    MemoryPolicy::apply();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail("no temporary folder");
    AppPaths::setHome(dir.path());
    UserDefaults::standardUserDefaults().reload();

    QProcess sim;
    const int port = startSim(sim);
    if (!port)
        return fail("vako-sim did not start (VAKO_SIM)");
    ServiceSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));

    QList<double> runs;
    double blockMax = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (!fillQueues())
            return fail("queues not written");
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        int succeeded = 0;
        QObject::connect(&submitter, &UploadSubmitter::succeeded, &app, [&succeeded] { ++succeeded; });

        QElapsedTimer beat;
        double longestGap = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(kHeartbeatMs);
        QObject::connect(&heartbeat, &QTimer::timeout, &app, [&] {
            longestGap = std::max(longestGap, double(beat.nsecsElapsed()) / 1e6);
            beat.restart();
        });

        QEventLoop loop;
        QObject::connect(&submitter, &UploadSubmitter::finished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        beat.start();
        heartbeat.start();
        submitter.start();
        loop.exec();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        heartbeat.stop();
        longestGap = std::max(longestGap, double(beat.nsecsElapsed()) / 1e6);

        if (succeeded != UploadKind::Count)
            return fail("not every kind was accepted");
        runs << ms;
        blockMax = std::max(blockMax, longestGap - kHeartbeatMs);
    }
    sim.kill();
    sim.waitForFinished(5000);

    std::sort(runs.begin(), runs.end());
    std::printf("upload_records: %d\n", kRecords);
    std::printf("upload_ms: %.1f\n", runs.at(runs.size() / 2));
    std::printf("upload_ui_block_max_ms: %.1f\n", blockMax);
    return 0;
}
