// A whole synchronisation of QV1234 over the simulator's HTTPS port (its CA trusted, every certificate
// checked) against the same over plain HTTP, alternating in one run so that a busy machine moves both.
//
// Prints: sync_http_ms, sync_https_ms and sync_https_ratio (goal <= 1.5). Times are medians.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"
#include "tests/support/SimProcess.h"

#include "bench/BenchSupport.h"
#include "platform/MemoryPolicy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

using namespace bench;

constexpr int kRounds = 7;
const QString kFlight = QStringLiteral("QV1234");

// One first download into an empty home; its time in ms, or -1 when nothing was stored.
double syncOnce(const SimProcess &sim, bool https)
{
    QTemporaryDir home;
    PersistenceLayer::shared().close();
    AppPaths::setHome(home.path());
    UserDefaults::standardUserDefaults().reload();
    sim.useForMainService(https);
    AppGlobals::instance().reset();
    AppGlobals::instance().setCurrentFlightNo(kFlight);
    AppGlobals::instance().setCurrentFlightType(1);
    QElapsedTimer t;
    t.start();
    {
        DataManager dm;
        for (int step = 1; step <= 10; ++step)
            dm.DownloadLite(kFlight, 1, step);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool stored = !_PassengerEntity::Query(QStringLiteral("where queryFltNbr='QV1234'")).isEmpty();
    PersistenceLayer::shared().close();
    return stored ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    MemoryPolicy::apply();
    QCoreApplication app(argc, argv);
    SimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "bench_https: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    QList<double> http, https;
    for (int round = 0; round < kRounds; ++round) {
        const double plain = syncOnce(sim, false);
        const double secure = syncOnce(sim, true);
        if (plain < 0 || secure < 0) {
            std::fprintf(stderr, "bench_https: a synchronisation stored nothing\n");
            return 1;
        }
        http << plain;
        https << secure;
    }
    const double h = median(http), s = median(https);
    std::printf("sync_http_ms: %.1f\n", h);
    std::printf("sync_https_ms: %.1f\n", s);
    std::printf("sync_https_ratio: %.2f\n", h > 0 ? s / h : 0.0);
    return 0;
}
