// Full synchronisation of the simulator's widebody flight, step by step, against a floor of the same
// requests sent and their replies read raw (no SOAP or JSON parsing, no storing) in the same run; then
// the eleven passenger-list filters on that flight.
//
// Prints: sync_ms, sync_floor_ms, sync_ratio (goal <= 1.5), sync_step_N_ms (N = 1..10), filter_N_ms
// (N = 0..10) and filter_max_ms (goal < 3). Times are medians.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "store/AppGlobals.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"
#include "sync/soap/HttpClient.h"
#include "sync/soap/ServiceSettings.h"

#include "bench/BenchSupport.h"
#include "platform/MemoryPolicy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

using namespace bench;

// The sync is repeated 5 times and each filter 25 times. Medians are taken over these runs.
constexpr int kSyncRuns = 5;
constexpr int kFilterRuns = 25;
const QString kFlight = QStringLiteral("QV987");

int fail(const char *what)
{
    std::fprintf(stderr, "bench_sync: %s\n", what);
    return 1;
}

// Sends a bodiless request to the simulator's control path. `received` on the response tells
// whether a reply came.
HttpResponse control(const QString &base, const QByteArray &method, const QString &path)
{
    HttpRequest request;
    request.url = base + path;
    request.method = method;
    return HttpClient::send(request);
}

// A fresh app home with the store pointed at it.
std::unique_ptr<QTemporaryDir> newHome(const QString &base)
{
    // The store is closed before the home moves, so the next query opens a store in the new
    // directory. Replacing the returned pointer destroys the previous temporary directory.
    auto dir = std::make_unique<QTemporaryDir>();
    PersistenceLayer::shared().close();
    AppPaths::setHome(dir->path());
    UserDefaults::standardUserDefaults().reload();
    ServiceSettings::setBaseUrl(base);
    AppGlobals::instance().reset();
    AppGlobals::instance().setCurrentFlightNo(kFlight);
    AppGlobals::instance().setCurrentFlightType(1);
    return dir;
}

// The recorded requests of a run replayed one after another, each reply read whole.
double replay(const QString &base, const QJsonArray &requests)
{
    // Requests are built before the timer starts, so JSON decoding is not counted. Only requests
    // of the "main" service are replayed, with only their content-type and soapaction headers.
    QList<HttpRequest> prepared;
    for (const QJsonValue &v : requests) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("service")).toString() != QLatin1String("main"))
            continue;
        HttpRequest request;
        request.url = base + r.value(QStringLiteral("path")).toString();
        const QJsonObject headers = r.value(QStringLiteral("headers")).toObject();
        for (const char *name : {"content-type", "soapaction"}) {
            const QString value = headers.value(QLatin1String(name)).toString();
            // A header missing from the record gives a null string and is left out.
            if (!value.isNull())
                request.headers.append({QByteArray(name), value.toUtf8()});
        }
        request.body = r.value(QStringLiteral("body")).toString().toUtf8();
        prepared << request;
    }
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    for (const HttpRequest &request : prepared)
        bytes += HttpClient::send(request).body.size();
    const double ms = msSince(timer);
    // Zero reply bytes in total means nothing came back, which is reported as -1.
    return bytes > 0 ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    MemoryPolicy::apply();
    QCoreApplication app(argc, argv);
    QProcess sim;
    const int port = startSim(sim);
    if (port <= 0)
        return fail("vako-sim did not start (VAKO_SIM)");
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

    QList<double> total, floor;
    // One list of times per download step, indexed by step minus 1.
    QList<QList<double>> steps(10);
    std::unique_ptr<QTemporaryDir> home;
    for (int run = 0; run < kSyncRuns; ++run) {
        // Every run is a first download into an empty home, so no step is skipped.
        home = newHome(base);
        // A control request with no reply ends the benchmark.
        if (!control(base, "POST", QStringLiteral("/_sim/reset")).received)
            return fail("simulator control failed");
        DataManager dm;
        QElapsedTimer all;
        all.start();
        for (int step = 1; step <= 10; ++step) {
            QElapsedTimer t;
            t.start();
            dm.DownloadLite(kFlight, 1, step);
            steps[step - 1] << msSince(t);
        }
        total << msSince(all);
        // Each run must store all 430 passengers before its requests are replayed as the floor.
        if (_PassengerEntity::Query(QStringLiteral("where queryFltNbr='QV987'")).size() != 430)
            return fail("the widebody flight was not stored");

        // The requests the simulator recorded are fetched and replayed in the same run, so load on
        // the machine affects sync and floor alike.
        const QJsonArray requests =
            QJsonDocument::fromJson(control(base, "GET", QStringLiteral("/_sim/requests")).body).array();
        const double ms = replay(base, requests);
        if (ms < 0)
            return fail("replay failed");
        floor << ms;
    }

    // The passenger-list filters on the last home's widebody flight, each with an empty search.
    using Filter = QList<_PassengerEntity> (DataManager::*)(const QString &, int, const QString &);
    // The order here gives the N in filter_N_ms. Index 0 lists everyone and is checked against 430
    // below.
    const Filter filters[11] = {
        &DataManager::GetPassnegerOfAll1,       &DataManager::GetPassnegerOfGold1,
        &DataManager::GetPassnegerOfSilver1,    &DataManager::GetPassnegerOfTransit1,
        &DataManager::GetPassnegerOfWheelchair, &DataManager::GetPassnegerOfSpecial1,
        &DataManager::GetPassnegerOfBaby1,      &DataManager::GetPassnegerOfBirthday1,
        &DataManager::GetPassnegerOfECIF1,      &DataManager::GetPassnegerOfVIP1,
        &DataManager::GetPassnegerOfWCabin1,
    };
    DataManager dm;
    QList<double> filterMs;
    for (int f = 0; f < 11; ++f) {
        QList<double> runs;
        for (int i = 0; i < kFilterRuns; ++i) {
            QElapsedTimer t;
            t.start();
            // Calls the filter through its member pointer, for the current flight, type 1 and an
            // empty search.
            const qsizetype n = (dm.*filters[f])(kFlight, 1, QString()).size();
            runs << msSince(t);
            if (f == 0 && n != 430)
                return fail("filter 0 did not list the flight");
        }
        filterMs << median(runs);
    }
    sim.terminate();
    sim.waitForFinished(3000);
    PersistenceLayer::shared().close();

    const double syncMs = median(total);
    const double floorMs = median(floor);
    std::printf("sync_ms: %.1f\n", syncMs);
    std::printf("sync_floor_ms: %.1f\n", floorMs);
    // The ratio is the median sync divided by the median floor. For example, 1200 over 900 gives
    // 1.33. A zero floor prints 0.
    std::printf("sync_ratio: %.2f\n", floorMs > 0 ? syncMs / floorMs : 0.0);
    for (int step = 0; step < 10; ++step)
        std::printf("sync_step_%d_ms: %.1f\n", step + 1, median(steps.at(step)));
    for (int f = 0; f < 11; ++f)
        std::printf("filter_%d_ms: %.2f\n", f, filterMs.at(f));
    // The worst of the eleven per-filter medians.
    std::printf("filter_max_ms: %.2f\n", *std::max_element(filterMs.cbegin(), filterMs.cend()));
    return 0;
}
