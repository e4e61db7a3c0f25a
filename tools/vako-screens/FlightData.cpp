#include "tools/vako-screens/FlightData.h"

#include "store/AppGlobals.h"
#include "sync/DataManager.h"
#include "tests/support/SimProcess.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <memory>

namespace
{

std::unique_ptr<SimProcess> g_sim;
bool g_synced = false;

// Runs the ten steps, each on a worker, while this thread keeps handling the steps' queued work.
bool syncFlight(const QString &flightNo)
{
    AppGlobals &globals = AppGlobals::instance();
    globals.setCurrentFlightNo(flightNo);
    globals.setCurrentFlightType(1);
    globals.setCurrentLegIndex(0);
    DataManager dm;
    for (int step = 1; step <= 10; ++step) {
        QThread *worker = QThread::create([&dm, flightNo, step] { dm.DownloadLite(flightNo, 1, step); });
        worker->start();
        while (!worker->wait(5))
            QCoreApplication::processEvents();
        delete worker;
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace

bool FlightData::ensureSynced()
{
    if (g_synced)
        return true;
    QTextStream err(stderr);
    if (!g_sim) {
        g_sim = std::make_unique<SimProcess>();
        if (!g_sim->start()) {
            err << "vako-screens: vako-sim did not start: " << g_sim->errorString() << '\n';
            g_sim.reset();
            return false;
        }
    }
    g_sim->useForMainService();
    for (const QString &flight : {QStringLiteral("QV1234"), QStringLiteral("QV987")}) {
        if (!syncFlight(flight)) {
            err << "vako-screens: synchronisation of " << flight << " failed\n";
            return false;
        }
    }
    g_synced = true;
    selectFlight(QStringLiteral("QV1234"));
    return true;
}

void FlightData::selectFlight(const QString &flightNo, int legIndex)
{
    AppGlobals &globals = AppGlobals::instance();
    globals.setCurrentFlightNo(flightNo);
    globals.setCurrentFlightType(1);
    globals.setCurrentLegIndex(legIndex);
    globals.setSelectedPassenger(nullptr);
    globals.setPaxFilterType(0);
}
