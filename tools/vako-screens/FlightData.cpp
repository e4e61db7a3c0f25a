/*
 * A simulator process and a synced flag are kept at file scope. ensureSynced starts vako-sim and
 * synchronises QV1234 and QV987 only until one call reaches the end, and it returns true straight
 * away after that. selectFlight only sets the current flight, leg and filters in AppGlobals.
 */
#include "tools/vako-screens/FlightData.h"

#include "store/AppGlobals.h"
#include "tests/support/SimProcess.h"
#include "tests/support/SyncOnWorkers.h"

#include <QTextStream>

#include <memory>

namespace
{

std::unique_ptr<SimProcess> g_sim;
bool g_synced = false;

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
            // A failed start drops the process, so the next call tries to start it again.
            g_sim.reset();
            return false;
        }
    }
    g_sim->useForMainService();
    for (const QString &flight : {QStringLiteral("QV1234"), QStringLiteral("QV987")})
        syncOnWorkers(flight, 1);
    g_synced = true;
    // After the first synchronisation, QV1234's first leg is left current.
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
